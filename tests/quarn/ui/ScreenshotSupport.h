#pragma once
// Screenshots of one window for people to look at: the window is brought above whatever the
// tests running beside this one show, and the picture is awaited until it is on disk.

#include <windows.h>

bool SaveWindowScreenshot(HWND window, const char* name);
