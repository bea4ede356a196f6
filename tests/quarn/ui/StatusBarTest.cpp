#include "quarn/ui/frame/LStatusBar.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <uxtheme.h>

namespace {

struct TopLevelWindow {
    HWND handle = CreateWindowExW(0, L"STATIC", L"Status bar test", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                                  200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ~TopLevelWindow() { DestroyWindow(handle); }
};

} // namespace

// The bar paints its texts and grip with the theme the window holds; painting the background
// must not swap that theme for the "TAB" class it only probes.
TEST(StatusBar, ErasingTheBackgroundKeepsTheBarsOwnTheme) {
    TopLevelWindow frame;
    ASSERT_NE(frame.handle, nullptr);
    LStatusBar holder;
    HWND bar = CreateStatusBar(frame.handle, &holder);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(holder.window, bar);
    HTHEME before = GetWindowTheme(bar);

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 40);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageW(bar, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    EXPECT_EQ(GetWindowTheme(bar), before);
}

TEST(StatusBar, DestroyingTheBarClearsTheHoldersWindow) {
    TopLevelWindow frame;
    LStatusBar holder;
    HWND bar = CreateStatusBar(frame.handle, &holder);
    ASSERT_NE(bar, nullptr);
    DestroyWindow(bar);
    EXPECT_EQ(holder.window, nullptr);
}
