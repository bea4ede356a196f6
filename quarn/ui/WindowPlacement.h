#pragma once
// Sizes and places windows, and keeps a resizable window's size in the per-user settings.

#include <windows.h>

class LWindow;

SIZE GetClientSize(HWND window);
SIZE GetWindowSize(HWND window);
// Keeps the position; the client area gets the size.
void SetClientSize(HWND window, int width, int height);
void ResizeToDialogUnits(int width, HWND window, int height);
// Centres keeping the size; an axis where the window is larger than the desktop starts at 10,
// then the window is kept on the desktop.
void CenterWindowOnDesktop(HWND window);
// Per-user "Maximized", "X", "Y", "Width", "Height" of the section; a rectangle on another
// monitor than the parent's (or on none) is centred on the parent's monitor.
void RestoreWindowPlacement(HWND window, const wchar_t* section, int defaultWidth,
                            int defaultHeight);
// Writes what RestoreWindowPlacement reads.
void SaveWindowPlacement(HWND window, const wchar_t* section);

// A window whose layout follows its size, with a minimum size kept while the user drags.
class LResizeListener {
public:
    virtual ~LResizeListener() = default;
    virtual void OnSize(int width, int height) = 0;
    virtual void GetMinTrackSize(int* width, int* height);

    // Raises a stored size below the minimum in the settings, hooks WM_SIZE, WM_SIZING and
    // WM_WINDOWPOSCHANGING of the window, then restores its placement.
    static void Bind(LResizeListener* listener, LWindow* window, const wchar_t* section,
                     int defaultWidth, int defaultHeight, int minimumWidth, int minimumHeight);
    // Minimum 240 x 160 and default 520 x 360 dialog units.
    static void BindDefault(LResizeListener* listener, LWindow* window, const wchar_t* section);

    int minimumWidth = 0;
    int minimumHeight = 0;
};
