#include "quarn/about/SplashWindow.h"

#include "quarn/about/LAboutPanel.h"

HWND ShowSplashScreen(LAboutPanel& panel) {
    LAboutPanel::RegisterWindowClass();
    SIZE picture = panel.GetPictureSize();
    int width = picture.cx + 4;
    int height = picture.cy + 4;
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    int x = desktop.left + (desktop.right - desktop.left - width) / 2;
    int y = desktop.top + (desktop.bottom - desktop.top - height) / 2;
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kAboutPanelClass, L"Corvane",
                                  WS_POPUP | WS_VISIBLE | WS_DLGFRAME, x, y, width, height,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return nullptr;
    panel.Attach(window, false);
    UpdateWindow(window);
    SetTimer(window, kSplashTimerId, kSplashMilliseconds, nullptr);
    return window;
}
