#pragma once
// The status bar of the main window: a common-controls status bar whose background the frame
// paints itself where the system draws tab themes, with message hooks of its own.

#include <windows.h>

struct LStatusBar;

// A hook on the bar's messages: 0 not handled, 1 handled (the message ends there).
struct LStatusBarHook {
    LStatusBarHook* next;
    UINT message;
    LRESULT (*callback)(LStatusBar* bar, WPARAM wParam, LPARAM lParam, void* object);
    void* object;
};

struct LStatusBar {
    LStatusBar() = default;
    ~LStatusBar();
    LStatusBar(const LStatusBar&) = delete;
    LStatusBar& operator=(const LStatusBar&) = delete;

    void AddHook(UINT message, decltype(LStatusBarHook::callback) callback, void* object);

    LStatusBarHook* hooks = nullptr; // first, so the bar's user data points at the hook list
    bool shown = true;
    HWND window = nullptr;
    bool themed = false;
};

// Creates a "msctls_statusbar32" child (size grip, tooltips, id -1) of the window into the
// holder and subclasses it once.
HWND CreateStatusBar(HWND window, LStatusBar* holder);

// The shared 1 x 19 background bitmap 931 of the frame, loaded once per process.
HBITMAP GetFrameGlyphBitmap();
