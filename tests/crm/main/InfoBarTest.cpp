#include "MainWindowFixture.h"

#include "support/WindowTestSupport.h"

namespace {

int WindowHeight(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

RECT ClientRectOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A press and a release the way the mouse sends them to the bar.
void Click(HWND bar, POINT down, POINT up) {
    SendMessageW(bar, WM_MOUSEMOVE, 0, MAKELPARAM(down.x, down.y));
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(up.x, up.y));
    SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
}

POINT Centre(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

} // namespace

TEST_F(MainWindowTest, InfoBarGrowsANormalWindowAndShrinksItAgain) {
    Start();
    int before = WindowHeight(m_handle);
    InfoBar& bar = m_window->Bar();
    bar.Show(L"A newer version of Corvane is available.", L"Download", 811, L"Later", 812);
    PumpFor(100);
    EXPECT_TRUE(bar.IsShown());
    EXPECT_TRUE(IsWindowVisible(bar.Handle()));
    EXPECT_EQ(WindowHeight(m_handle), before + m_window->DluToPixelsY(20));
    // The bar sits directly above the status bar, across the whole width.
    RECT barRect = ClientRectOf(bar.Handle());
    RECT statusRect = ClientRectOf(m_window->StatusBar().window);
    EXPECT_EQ(barRect.bottom, statusRect.top);
    EXPECT_EQ(barRect.bottom - barRect.top, m_window->DluToPixelsY(20));

    bar.Show(L"Second text", L"Download", 811, nullptr, 0);
    EXPECT_EQ(WindowHeight(m_handle), before + m_window->DluToPixelsY(20));
    EXPECT_STREQ(bar.Text(), L"Second text");

    bar.Hide();
    PumpFor(100);
    EXPECT_FALSE(IsWindowVisible(bar.Handle()));
    EXPECT_EQ(WindowHeight(m_handle), before);
}

TEST_F(MainWindowTest, InfoBarNeverShrinksAWindowItDidNotGrow) {
    Start();
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(m_handle, MONITOR_DEFAULTTONEAREST), &monitor);
    int workHeight = monitor.rcWork.bottom - monitor.rcWork.top;
    int step = m_window->DluToPixelsY(20);
    // Too tall to grow by the bar, yet below the work area's height.
    SetWindowPos(m_handle, nullptr, 0, monitor.rcWork.top, 900, workHeight - step / 2,
                 SWP_NOZORDER);
    PumpFor(100);
    int before = WindowHeight(m_handle);
    ASSERT_GT(before + step, workHeight - 1);
    InfoBar& bar = m_window->Bar();
    for (int notice = 0; notice < 3; ++notice) {
        bar.Show(L"Notice", nullptr, 0, nullptr, 0);
        PumpFor(50);
        EXPECT_EQ(WindowHeight(m_handle), before) << notice;
        bar.Hide();
        PumpFor(50);
        EXPECT_EQ(WindowHeight(m_handle), before) << notice;
    }
}

TEST_F(MainWindowTest, InfoBarOnAMaximisedWindowTakesTheViewsHeight) {
    Start();
    ShowWindow(m_handle, SW_MAXIMIZE);
    PumpFor(200);
    int before = WindowHeight(m_handle);
    HWND view = View(ViewKind::kAccounts).ViewWindow();
    int viewBefore = WindowHeight(view);
    m_window->Bar().Show(L"Notice", nullptr, 0, nullptr, 0);
    PumpFor(100);
    EXPECT_EQ(WindowHeight(m_handle), before);
    EXPECT_EQ(WindowHeight(view), viewBefore - m_window->DluToPixelsY(20));
}

TEST_F(MainWindowTest, InfoBarCloseBoxSends813) {
    Start();
    InfoBar& bar = m_window->Bar();
    bar.Show(L"Notice", L"Open", 811, nullptr, 0);
    UpdateWindow(bar.Handle());
    PumpFor(100);
    RECT close = bar.ElementRect(InfoBar::kCloseBox);
    ASSERT_GT(close.right, close.left);
    Click(bar.Handle(), Centre(close), Centre(close));
    EXPECT_FALSE(bar.IsShown());
    std::vector<int> expected = {kInfoBarCloseCommand};
    EXPECT_EQ(View(ViewKind::kAccounts).commands, expected);
}

TEST_F(MainWindowTest, InfoBarButtonSendsItsCommandAndAReleaseElsewhereDoesNothing) {
    Start();
    InfoBar& bar = m_window->Bar();
    bar.Show(L"Notice", L"Open", 811, L"Later", 812);
    UpdateWindow(bar.Handle());
    PumpFor(100);
    RECT open = bar.ElementRect(InfoBar::kButton1);
    RECT later = bar.ElementRect(InfoBar::kButton2);
    RECT close = bar.ElementRect(InfoBar::kCloseBox);
    ASSERT_GT(open.right, open.left);
    ASSERT_LT(open.right, later.left); // button 2 stands right of button 1
    ASSERT_LT(later.right, close.left);

    Click(bar.Handle(), Centre(open), Centre(close));
    EXPECT_TRUE(bar.IsShown());
    EXPECT_EQ(bar.PressedElement(), InfoBar::kNone);
    EXPECT_TRUE(View(ViewKind::kAccounts).commands.empty());

    Click(bar.Handle(), Centre(later), Centre(later));
    EXPECT_FALSE(bar.IsShown());
    std::vector<int> expected = {812};
    EXPECT_EQ(View(ViewKind::kAccounts).commands, expected);
}

TEST_F(MainWindowTest, InfoBarWithoutCaptionsShowsOnlyTextAndCloseBox) {
    Start();
    InfoBar& bar = m_window->Bar();
    bar.Show(L"Only a notice", nullptr, 0, L"", 0);
    UpdateWindow(bar.Handle());
    PumpFor(100);
    RECT none = bar.ElementRect(InfoBar::kButton1);
    EXPECT_EQ(none.right - none.left, 0);
    none = bar.ElementRect(InfoBar::kButton2);
    EXPECT_EQ(none.right - none.left, 0);
    EXPECT_GT(bar.ElementRect(InfoBar::kCloseBox).right, 0);
}

TEST_F(MainWindowTest, ScreenshotsOfAnEmptyBusinessAndOfTheInfoBar) {
    Start(false);
    SetWindowPos(m_handle, HWND_TOP, 40, 40, 1000, 680, SWP_SHOWWINDOW);
    PumpFor(500);
    EXPECT_TRUE(SaveWindowScreenshot(m_handle, "main-window-empty-business"));
    m_window->Bar().Show(L"Corvane 3.02 is available with faster reports.", L"Download", 811,
                         L"Remind Me Later", 812);
    PumpFor(500);
    EXPECT_TRUE(SaveWindowScreenshot(m_handle, "main-window-info-bar"));
}
