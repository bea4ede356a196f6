#pragma once
// Posting a message that may fail for a moment (the receiving thread's queue is full): a few
// tries, yielding between them, and then the caller is told, so a GUI thread never spins on
// a window that cannot take the message.

#include <windows.h>

inline constexpr int kPostTries = 5;

// True when one of kPostTries posts was taken.
bool PostMessageRetrying(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
