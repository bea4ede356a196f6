// The main window's feedback part: the run a hide to the tray counts belongs to that window,
// and the Help menu's feedback pages carry the installation's query.

#include "MainWindowFixture.h"

#include "crm/main/DesktopFeedback.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/ui/frame/FrameMenus.h"
#include "support/WindowTestSupport.h"

TEST_F(MainWindowTest, TheEleventhRunsHideAsksThisWindowForTheExitRatingOnce) {
    LShellOpenRecorder opened;
    Start();
    DesktopFeedback feedback;
    feedback.Attach(*m_window);
    WriteSettingInt(L"Settings", L"Runs", 10);
    SendMessageW(m_handle, WM_COMMAND, kCmdExitToTray, 0);
    EXPECT_TRUE(m_window->AsksExitRating());
    m_window->SetAskExitRating(false);
    SendMessageW(m_handle, WM_COMMAND, kCmdExitToTray, 0);
    EXPECT_FALSE(m_window->AsksExitRating());
    EXPECT_EQ(ReadSettingInt(L"Settings", L"Runs", 0), 11);
    // The thank-you page opened on the first hide only.
    ASSERT_EQ(opened.opened.size(), 1u);
    EXPECT_EQ(opened.opened[0].rfind(std::wstring(kMakerWebSite) + L"software/thanks.html?", 0),
              0u);

    // Detached for the teardown: a late prompt reaches no window.
    feedback.Detach();
    feedback.ShowUsagePrompts(m_handle);
    EXPECT_EQ(ReadSettingInt(L"Settings", L"Runs", 0), 11);
}

TEST_F(MainWindowTest, TheHelpMenusFeedbackPagesOpenWithTheirQueries) {
    LShellOpenRecorder opened;
    Start();
    DesktopFeedback feedback;
    feedback.Attach(*m_window);
    SendMessageW(m_handle, WM_COMMAND, kCmdSuggestions, 0);
    SendMessageW(m_handle, WM_COMMAND, kCmdMakerHomePage, 0);
    feedback.Detach();
    ASSERT_EQ(opened.opened.size(), 2u);
    EXPECT_EQ(opened.opened[0], std::wstring(kMakerWebSite) +
                                    L"suggestions/index.html?software=Corvane&version=3.01");
    EXPECT_EQ(opened.opened[1].rfind(std::wstring(kMakerWebSite) +
                                         L"index.html?software=Corvane&appname=",
                                     0),
              0u)
        << opened.opened[1];
}
