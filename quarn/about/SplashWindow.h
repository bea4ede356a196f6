#pragma once
// The splash window of the desktop start: the about panel in a topmost popup centred on the
// desktop, closed by a click, by its 5-second timer or when the program is deactivated.

#include <windows.h>

class LAboutPanel;

constexpr UINT kSplashMilliseconds = 5000;

// The splash window (already painted), or null when it could not be made.
HWND ShowSplashScreen(LAboutPanel& panel);
