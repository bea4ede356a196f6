// The exit rating and the "Beta" choices as dialogs a user answers (the template form, whose
// radio buttons a test can press).

#include "FeedbackFixture.h"

#include "quarn/feedback/ExitRating.h"
#include "quarn/feedback/ReportProblem.h"
#include "quarn/files/ProgramFolder.h"
#include "quarn/install/InstallParts.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/LChoiceDialog.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/frame/FrameParts.h"
#include "support/DialogDriving.h"
#include "support/RecordingSetupPart.h"

#include <cwchar>
#include <fstream>
#include <vector>

namespace {

class CountingProductInfo : public LFrameProductInfo {
public:
    void ShowUpdateCheckResult(HWND) override { ++checks; }
    int checks = 0;
};

BOOL CALLBACK MatchChainWindow(HWND window, LPARAM found) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    if (wcscmp(name, L"VantorSoftware_InstanceChain") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// This test's own chain window (other tests of the prefix may show theirs meanwhile).
HWND FindOwnChainWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), MatchChainWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Presses the radio button of the choice at that index, then OK.
void Choose(HWND dialog, int index) {
    ClickButton(GetDlgItem(dialog, LChoiceDialog::kFirstChoiceId + index));
    PressOk(dialog);
}

class ChoiceDialogTest : public FeedbackTest {
protected:
    void SetUp() override {
        FeedbackTest::SetUp();
        SetTaskDialogHidden(true);
    }
    void TearDown() override {
        SetTaskDialogHidden(false);
        FeedbackTest::TearDown();
    }
};

} // namespace

TEST_F(ChoiceDialogTest, TheExitRatingOpensTheChosenRatingWhileItsChainWindowNamesIt) {
    struct Case {
        int index;
        const wchar_t* rating; // null: no page
    };
    const Case cases[] = {{0, L"&rating=1&"}, {2, L"&rating=3&"}, {4, nullptr}};
    for (const Case& c : cases) {
        opened.opened.clear();
        HWND chainOwner = nullptr, dialogShown = nullptr;
        WhenWindowShows(L"Rate Corvane", [&](HWND dialog) {
            dialogShown = dialog;
            HWND chain = FindOwnChainWindow();
            chainOwner = chain ? reinterpret_cast<HWND>(GetWindowLongPtrW(chain, GWLP_USERDATA))
                               : nullptr;
            Choose(dialog, c.index);
        });
        ShowExitRatingDialog();
        EXPECT_EQ(chainOwner, dialogShown);
        EXPECT_EQ(FindOwnChainWindow(), nullptr);
        if (!c.rating) {
            EXPECT_TRUE(opened.opened.empty());
            continue;
        }
        ASSERT_EQ(opened.opened.size(), 1u) << c.index;
        EXPECT_NE(opened.opened[0].find(c.rating), std::wstring::npos) << opened.opened[0];
    }
}

TEST_F(ChoiceDialogTest, TheBetaChoicesOfferTheRevertOnlyWithThePreviousInstallerBesideTheProgram) {
    wchar_t folder[MAX_PATH];
    ASSERT_TRUE(ProgramFolder(folder, MAX_PATH));
    std::wstring installer = std::wstring(folder) + L"\\corvanesetup_vtest" +
                             std::to_wstring(GetCurrentProcessId()) + L".exe";
    std::ofstream(installer.c_str()) << "setup";
    struct Case {
        bool recorded;
        int index;
        int bugPages;
        int checks;
        int starts;
    };
    const Case cases[] = {{false, 0, 1, 0, 0}, {false, 1, 0, 1, 0}, {true, 2, 0, 0, 1}};
    for (const Case& c : cases) {
        if (c.recorded)
            WriteMachineSetting(L"Software", L"PreviousInstaller", installer.c_str());
        opened.opened.clear();
        RecordingSetupPart setup;
        CountingProductInfo info;
        int offered = 0;
        WhenWindowShows(L"Corvane Customer Database - v 3.01 Beta", [&](HWND dialog) {
            for (int i = 0; i < 4; ++i)
                offered += GetDlgItem(dialog, LChoiceDialog::kFirstChoiceId + i) ? 1 : 0;
            Choose(dialog, c.index);
        });
        ShowReportProblemChoices(nullptr, info, setup);
        EXPECT_EQ(offered, c.recorded ? 3 : 2) << c.index;
        EXPECT_EQ(int(opened.opened.size()), c.bugPages) << c.index;
        EXPECT_EQ(info.checks, c.checks) << c.index;
        ASSERT_EQ(int(setup.started.size()), c.starts) << c.index;
        if (c.starts)
            EXPECT_EQ(_wcsicmp(setup.started[0].c_str(), installer.c_str()), 0);
    }
    DeleteFileW(installer.c_str());
}

TEST_F(FeedbackTest, TheExitRatingAsATaskDialogOfCommandLinks) {
    bool clicked = false;
    WhenWindowShows(L"Rate Corvane", [&](HWND dialog) {
        SaveWindowScreenshot(dialog, "exit-rating");
        clicked = ClickButtonWithText(dialog, L"I don't want to tell you");
    });
    ShowExitRatingDialog();
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(opened.opened.empty());
}
