// The setup wizard under Xvfb: the licence page's choice and captions, the exit question, and
// the installing page that finishes the wizard once the "Install" thread has ended. The thread
// works in a test folder and stops at its first report, held there until the test lets it go.

#include "InstallTestSupport.h"

#include "crm/install/InstallThread.h"
#include "crm/install/InstallerSteps.h"
#include "crm/install/InstallerWizardIds.h"
#include "crm/install/SetupWizard.h"
#include "quarn/files/DataRoot.h"
#include "support/DialogDriving.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <vector>

namespace {

constexpr int kNextButton = 0x3024;
constexpr int kFinishButton = 0x3025;

// A test folder standing in for Program Files, application data and the data root.
class WizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_registry.IsActive());
        CreateDirectoryW(m_programFiles.c_str(), nullptr);
        CreateDirectoryW(m_appData.c_str(), nullptr);
        CreateDirectoryW(m_data.c_str(), nullptr);
        SetDataRootFolder(m_data.c_str());
        ForgetInstallFolderChoice();
        // No payload: the thread's first step reports that and waits at the gate.
        m_reporter.gate = m_gate;
    }
    void TearDown() override {
        SetEvent(m_gate);
        ForgetInstallFolderChoice();
        SetDataRootFolder(nullptr);
        CloseHandle(m_gate);
    }

    std::wstring NextText(HWND sheet) { return TextOf(GetDlgItem(sheet, kNextButton)); }
    void Click(HWND sheet, int id) {
        ClickButton(GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), id));
    }

    RegistrySandbox m_registry;
    TestFolder m_root;
    std::wstring m_programFiles = m_root.Join(L"Program Files");
    std::wstring m_appData = m_root.Join(L"AppData");
    std::wstring m_data = m_root.Join(L"Data");
    TestFolderSystem m_folders{m_programFiles, m_appData};
    RecordingReporter m_reporter;
    HANDLE m_gate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    InstallRequest m_request;
};

} // namespace

TEST_F(WizardTest, AcceptingInstallsAndTheInstallingPageFinishesOnceTheThreadHasEnded) {
    InstallThread thread(m_request);
    struct Seen {
        std::wstring nextAccepted, nextDeclined, nextAcceptedAgain, licence;
        bool readOnly = false, acceptChecked = false;
        bool onInstallingPage = false, cancelHidden = false, finishDisabled = false;
        bool threadRanWhileShown = false;
        std::wstring waitText;
    } seen;
    WhenWindowShows(kSetupWizardTitle, [&](HWND sheet) {
        HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        seen.licence = TextOf(GetDlgItem(page, IDC_INSTALL_LICENCE_TEXT));
        seen.readOnly = (GetWindowLongW(GetDlgItem(page, IDC_INSTALL_LICENCE_TEXT), GWL_STYLE) &
                         ES_READONLY) != 0;
        seen.acceptChecked = IsDlgButtonChecked(page, IDC_INSTALL_ACCEPT) == BST_CHECKED;
        seen.nextAccepted = NextText(sheet);
        Click(sheet, IDC_INSTALL_DECLINE);
        seen.nextDeclined = NextText(sheet);
        Click(sheet, IDC_INSTALL_ACCEPT);
        seen.nextAcceptedAgain = NextText(sheet);
        SaveWindowScreenshot(sheet, "installer-licence-page");

        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        PumpUntil([&] {
            return GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), IDC_INSTALL_PROGRESS) != nullptr;
        });
        HWND installing = PropSheet_GetCurrentPageHwnd(sheet);
        seen.onInstallingPage = GetDlgItem(installing, IDC_INSTALL_PROGRESS) != nullptr;
        seen.waitText = TextOf(GetDlgItem(installing, IDC_INSTALL_WAIT_TEXT));
        PumpFor(300);
        seen.cancelHidden = !IsWindowVisible(GetDlgItem(sheet, IDCANCEL)) ||
                            !IsWindowEnabled(GetDlgItem(sheet, IDCANCEL));
        seen.finishDisabled = !IsWindowEnabled(GetDlgItem(sheet, kFinishButton));
        SaveWindowScreenshot(sheet, "installer-installing-page");
        // Past the page's first look at the thread, which still runs.
        PumpFor(2300);
        seen.threadRanWhileShown = IsWindow(sheet) && !thread.HasEnded();
        SetEvent(m_gate);
    });

    EXPECT_TRUE(RunSetupWizard(thread));

    EXPECT_FALSE(seen.licence.empty());
    EXPECT_TRUE(seen.readOnly);
    EXPECT_TRUE(seen.acceptChecked);
    EXPECT_EQ(seen.nextAccepted, L"Next >");
    EXPECT_EQ(seen.nextDeclined, L"Finish");
    EXPECT_EQ(seen.nextAcceptedAgain, L"Next >");
    EXPECT_TRUE(seen.onInstallingPage);
    EXPECT_EQ(seen.waitText, L"Please wait...");
    EXPECT_TRUE(seen.cancelHidden);
    EXPECT_TRUE(seen.finishDisabled);
    EXPECT_TRUE(seen.threadRanWhileShown);
    EXPECT_TRUE(thread.HasEnded());
    EXPECT_FALSE(thread.Succeeded());
    ASSERT_EQ(m_reporter.shown.size(), 1u);
    EXPECT_NE(m_reporter.shown[0].text.find(L"no install file"), std::wstring::npos);
}

TEST_F(WizardTest, DecliningOrLeavingEndsTheWizardWithoutInstalling) {
    struct Case {
        const char* name;
        std::vector<const wchar_t*> exitAnswers; // Cancel pressed once per answer
        bool decline;                            // then the terms declined and the button pressed
    } cases[] = {
        {"Exit Setup leaves", {L"Exit Setup"}, false},
        {"Cancel stays until Exit Setup", {L"Cancel", L"Exit Setup"}, false},
        {"declining leaves without asking", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallThread thread(m_request);
        std::vector<std::wstring> asked;
        std::wstring declinedCaption;
        WhenWindowShows(kSetupWizardTitle, [&](HWND sheet) {
            for (const wchar_t* answer : c.exitAnswers) {
                WhenWindowShows(L"Exit Setup", [&asked, answer](HWND box) {
                    asked.push_back(StaticTextsOf(box));
                    ClickButtonWithText(box, answer);
                });
                SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
                PumpFor(200);
            }
            if (c.decline) {
                Click(sheet, IDC_INSTALL_DECLINE);
                declinedCaption = NextText(sheet);
                PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
            }
        });

        EXPECT_FALSE(RunSetupWizard(thread));

        // Every Cancel asked; an answer of "Cancel" kept the wizard open for the next.
        ASSERT_EQ(asked.size(), c.exitAnswers.size());
        for (const std::wstring& text : asked)
            EXPECT_NE(text.find(L"Setup is not complete. If you quit now, Corvane will not be "
                                L"installed."),
                      std::wstring::npos)
                << text;
        if (c.decline) {
            EXPECT_EQ(declinedCaption, L"Finish");
        }
        EXPECT_FALSE(thread.IsStarted());
        EXPECT_TRUE(m_reporter.shown.empty());
    }
}
