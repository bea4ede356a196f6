// Screenshots of the desktop's pictures as a user sees them: the command bar's Account and
// Suite groups and the tray icon in Wine's tray window, for a look by eye in the artifacts.

#include "MainWindowFixture.h"

#include "support/WindowTestSupport.h"

namespace {

RECT ScreenRectOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

} // namespace

TEST_F(MainWindowTest, ScreenshotsOfTheCommandBarGroupsAndTheTrayIcon) {
    if (!GetEnvironmentVariableW(L"CORVANE_ARTIFACTS", nullptr, 0))
        GTEST_SKIP() << "no artifact folder";
    Start(false);
    SetWindowPos(m_handle, HWND_TOP, 40, 40, 1000, 680, SWP_SHOWWINDOW);
    LCommandBar& bar = m_window->CommandBar();
    const struct {
        const wchar_t* group;
        const char* picture;
    } groups[] = {{L"Account", "command-bar-account"},
                  {L"Lead", "command-bar-lead"},
                  {L"Suite", "command-bar-suite"}};
    for (const auto& g : groups) {
        SCOPED_TRACE(g.picture);
        int index = 0;
        while (index < bar.GroupCount() && wcscmp(bar.Group(index).text, g.group) != 0)
            ++index;
        ASSERT_LT(index, bar.GroupCount());
        bar.SelectGroup(index);
        SetWindowPos(m_handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        RedrawWindow(m_handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpFor(300);
        EXPECT_TRUE(SaveScreenRectScreenshot(ScreenRectOf(bar.Handle()), g.picture));
    }
    SetWindowPos(m_handle, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Without a desktop tray on the X display, Wine shows the icons in a window of its own.
    HWND tray = nullptr;
    PumpUntil([&] { return (tray = FindWindowW(nullptr, L"Wine System Tray")) != nullptr; });
    ASSERT_NE(tray, nullptr) << "Wine's tray window";
    SetWindowPos(tray, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    PumpFor(300);
    EXPECT_TRUE(SaveScreenRectScreenshot(ScreenRectOf(tray), "tray-icon"));
    SetWindowPos(tray, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
