// The uninstall wizard under Xvfb, driven as a user drives it: the choices offered, what each
// does, and what the feedback page sends.

#include "UninstallFixture.h"

#include "crm/install/UninstallConfirmPage.h"
#include "crm/install/UninstallFeedbackPage.h"
#include "crm/install/RemoveProgram.h"
#include "crm/install/UninstallWizard.h"
#include "quarn/base/LString.h"
#include "quarn/files/FolderTree.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/install/RunAtLogon.h"
#include "quarn/settings/Registry.h"
#include "quarn/settings/Settings.h"
#include "support/DialogDriving.h"
#include "support/WindowTestSupport.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

// The classic wizard's buttons.
constexpr int kWizardNext = 0x3024;
constexpr int kWizardFinish = 0x3025;

HWND CurrentPage(HWND sheet) {
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

void Click(HWND sheet, int id) {
    SendMessageW(GetDlgItem(CurrentPage(sheet), id), BM_CLICK, 0, 0);
    PumpFor(150);
}

void Press(HWND sheet, int button) {
    PostMessageW(sheet, PSM_PRESSBUTTON, button, 0);
    PumpFor(300);
}

bool ButtonShown(HWND sheet, int id) {
    HWND button = GetDlgItem(sheet, id);
    return button && IsWindowVisible(button) && IsWindowEnabled(button);
}


class UninstallWizardTest : public UninstallTest {
protected:
    // Runs the wizard; act gets its frame once it shows and leaves it as a user would.
    bool RunWizard(const std::function<void(HWND)>& act) {
        WhenWindowShows(kUninstallWizardCaption, [&](HWND sheet) {
            act(sheet);
            if (IsWindow(sheet))
                PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        });
        bool result = RunUninstallWizard(m_steps, m_system);
        PumpFor(100);
        return result;
    }
    void RecordSetup(const wchar_t* value, const std::wstring& path) {
        WriteMachineSetting(L"Software", value, path.c_str());
        WriteFileBytes(path, "MZ setup");
    }
};

} // namespace

TEST_F(UninstallWizardTest, RepairAndRollbackAreOfferedOnlyForASetupInTheInstallFolder) {
    MakeInstalledState();
    std::wstring inside = InstallFolder() + L"\\corvanesetup_v3.01.exe";
    std::wstring outside = m_root.Join(L"corvanesetup_v3.00.exe");
    WriteFileBytes(inside, "MZ setup");
    WriteFileBytes(outside, "MZ setup");
    const std::vector<int> plain = {kConfirmUninstallId, kConfirmNothingId, kConfirmStopAutorunId};
    const std::vector<int> repair = {kConfirmUninstallId, kConfirmRepairId, kConfirmNothingId,
                                     kConfirmStopAutorunId};
    struct Case {
        std::wstring installer, previous;
        std::vector<int> offered;
    } cases[] = {
        {L"", L"", plain},
        {inside, L"", repair},
        {inside, inside,
         {kConfirmUninstallId, kConfirmRepairId, kConfirmNothingId, kConfirmStopAutorunId,
          kConfirmRollbackId}},
        // Every user may write these values: a file elsewhere is never offered.
        {outside, outside, plain},
        {InstallFolder() + L"\\..\\Corvane\\corvanesetup_v3.01.exe", InstallFolder() + L"\\gone.exe",
         repair},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        WriteMachineSetting(L"Software", L"Installer", c.installer.c_str());
        WriteMachineSetting(L"Software", L"PreviousInstaller", c.previous.c_str());
        std::vector<std::pair<int, int>> shown; // top, id
        bool nextBeforeChoice = true;
        RunWizard([&](HWND sheet) {
            HWND page = CurrentPage(sheet);
            nextBeforeChoice = ButtonShown(sheet, kWizardNext);
            for (int id = kConfirmUninstallId; id <= kConfirmRollbackId; ++id) {
                HWND radio = GetDlgItem(page, id);
                if (!IsWindowVisible(radio))
                    continue;
                RECT rect;
                GetWindowRect(radio, &rect);
                shown.push_back({rect.top, id});
            }
        });
        EXPECT_FALSE(nextBeforeChoice);
        std::sort(shown.begin(), shown.end());
        std::vector<int> order;
        for (const auto& row : shown)
            order.push_back(row.second);
        EXPECT_EQ(order, c.offered);
        // One row every 14 dialog units, without a gap where a choice is left out.
        for (size_t i = 2; i < shown.size(); ++i)
            EXPECT_EQ(shown[i].first - shown[i - 1].first, shown[1].first - shown[0].first);
    }
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(UninstallWizardTest, EachChoiceOtherThanUninstallFinishesOnTheFirstPageAndKeepsTheProgram) {
    MakeInstalledState();
    std::wstring setup = InstallFolder() + L"\\corvanesetup_v3.01.exe";
    std::wstring previous = InstallFolder() + L"\\corvanesetup_v3.00.exe";
    RecordSetup(L"Installer", setup);
    RecordSetup(L"PreviousInstaller", previous);
    struct Case {
        int choice;
        bool trusted;
        const wchar_t* box;    // the message box that follows, answered "Continue"
        const wchar_t* saying; // part of its text
        CallList calls;
    } cases[] = {
        {kConfirmNothingId, true, nullptr, nullptr, {}},
        {kConfirmRepairId, true, nullptr, nullptr, {L"start setup " + setup + L" []"}},
        {kConfirmRollbackId, true, nullptr, nullptr, {L"start setup " + previous + L" []"}},
        // A setup that fails the signer check does not start, and the user is told.
        {kConfirmRepairId, false, kUninstallSoftwareCaption, L"could not be started",
         {L"start setup " + setup + L" []"}},
        {kConfirmStopAutorunId, true, kRunOnStartupCaption,
         L"The run on startup option of Corvane has been turned off.", {L"service on demand"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.choice << " trusted " << c.trusted);
        m_calls.clear();
        m_parts.setupTrusted = c.trusted;
        std::wstring boxText;
        bool finishShown = false;
        bool nextShown = true;
        bool result = RunWizard([&](HWND sheet) {
            Click(sheet, c.choice);
            finishShown = ButtonShown(sheet, kWizardFinish);
            nextShown = ButtonShown(sheet, kWizardNext);
            if (c.box)
                WhenWindowShows(c.box, [&](HWND box) {
                    boxText = StaticTextsOf(box);
                    ClickButtonWithText(box, L"Continue");
                });
            Press(sheet, PSBTN_FINISH);
            PumpFor(300);
        });
        EXPECT_FALSE(result);
        EXPECT_TRUE(finishShown);
        EXPECT_FALSE(nextShown);
        EXPECT_EQ(m_calls, c.calls);
        if (c.saying)
            EXPECT_NE(boxText.find(c.saying), std::wstring::npos) << boxText;
    }
    // "Stop it running automatically" took the Run values of both hives.
    wchar_t run[260];
    EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName, L"", run));
    EXPECT_FALSE(ReadRegistryString(HKEY_LOCAL_MACHINE, kRunKeyPath, kRunValueName, L"", run));
    EXPECT_TRUE(FileExists(InstallFolder() + L"\\corvane.exe"));
}

TEST_F(UninstallWizardTest, BackToAnotherChoiceAfterUninstallKeepsTheProgram) {
    MakeInstalledState();
    bool result = RunWizard([&](HWND sheet) {
        Click(sheet, kConfirmUninstallId);
        Press(sheet, PSBTN_NEXT);
        Press(sheet, PSBTN_BACK);
        Click(sheet, kConfirmNothingId);
        Press(sheet, PSBTN_FINISH);
    });
    EXPECT_FALSE(result);
}

TEST_F(UninstallWizardTest, TheInstanceWindowLivesWhileTheWizardRuns) {
    HWND during = nullptr;
    RunWizard([&](HWND) {
        // Other test programs run wizards of their own at the same time.
        for (HWND found = FindWindowExW(nullptr, nullptr, kUninstallInstanceClass, nullptr);
             found; found = FindWindowExW(nullptr, found, kUninstallInstanceClass, nullptr)) {
            DWORD process = 0;
            GetWindowThreadProcessId(found, &process);
            if (process == GetCurrentProcessId())
                during = found;
        }
    });
    ASSERT_NE(during, nullptr);
    EXPECT_FALSE(IsWindow(during));
}

namespace {

struct FeedbackCase {
    const wchar_t* name;
    bool send;             // "Yes" stays checked
    int reason;            // row of the drop-down list (0: "[Click to select reason]")
    std::wstring comment;
    bool finishes;
    std::string text;      // the report's text pair, "" when nothing is sent
    const wchar_t* balloon;
};

} // namespace

TEST_F(UninstallWizardTest, TheFeedbackPageSendsWhatTheUserChose) {
    MakeInstalledState();
    m_parts.antivirusName = L"Norton AV";
    const FeedbackCase cases[] = {
        {L"no", false, 2, L"slow", true, "", nullptr},
        {L"no reason", true, 0, L"", false, "", kSelectReasonText},
        {L"info reason", true, 1, L"", true, "NotUsed-", nullptr},
        {L"too long", true, 3, std::wstring(301, L'x'), false, "", kCommentTooLongText},
        {L"longest", true, 3, std::wstring(300, L'x'), true, "Features-" + std::string(300, 'x'), nullptr},
        {L"other, empty", true, 5, L"", true, "", nullptr},
        {L"features, empty", true, 3, L"", true, "Features-", nullptr},
        {L"trojan", true, 2, L"A TroJan warning", true, "Problem-A%20TroJan%20warning%20%20%5BNorton%20AV%5D", nullptr},
        {L"other, malware", true, 5, L"malware?", true, "Other-malware%3F%20%20%5BNorton%20AV%5D", nullptr},
        {L"prefer, virus", true, 4, L"virus-free rival", true, "Prefer-virus-free%20rival", nullptr},
    };
    for (const FeedbackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + wcslen(c.name)));
        ReportServer server;
        std::wstring balloon;
        bool yesPreselected = false;
        bool result = RunWizard([&](HWND sheet) {
            Click(sheet, kConfirmUninstallId);
            Press(sheet, PSBTN_NEXT);
            HWND page = CurrentPage(sheet);
            yesPreselected = IsDlgButtonChecked(page, kFeedbackYesId) == BST_CHECKED;
            if (!c.send)
                Click(sheet, kFeedbackNoId);
            SendDlgItemMessageW(page, kFeedbackReasonId, CB_SETCURSEL, c.reason, 0);
            SendMessageW(page, WM_COMMAND, MAKEWPARAM(kFeedbackReasonId, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(GetDlgItem(page, kFeedbackReasonId)));
            if (!c.comment.empty())
                SetDlgItemTextW(page, kFeedbackCommentId, c.comment.c_str());
            // A refused Finish shows its balloon in a loop of its own: read it there.
            RunSoon(
                [&] {
                    int id = c.reason == 0 ? kFeedbackReasonId : kFeedbackCommentId;
                    balloon = BalloonTextOf(page, id);
                    if (!balloon.empty()) {
                        EXPECT_BALLOON_TITLE(BalloonTitleOf(page, id),
                                             c.reason == 0 ? L"Uninstall Reason" : L"Uninstall Comments");
                        PostMessageW(page, WM_KEYDOWN, VK_SHIFT, 0);
                    }
                },
                300);
            PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
            PumpFor(600);
        });
        EXPECT_TRUE(yesPreselected);
        EXPECT_EQ(result, c.finishes);
        EXPECT_EQ(balloon, c.balloon ? c.balloon : L"");
        EXPECT_EQ(server.Text(), c.text);
    }
}

TEST_F(UninstallWizardTest, TheReasonDecidesWhatThePageShows) {
    MakeInstalledState();
    struct Case {
        int reason;
        bool comment, question, info, link;
        const wchar_t* questionText;
    } cases[] = {
        {0, false, false, false, false, L""},
        {1, false, false, true, true, L""},
        {2, true, true, false, false, L"Please tell us what problems you have had?"},
        {5, true, false, false, false, L""},
    };
    LString site;
    MakerSiteAddress(site);
    RunWizard([&](HWND sheet) {
        Click(sheet, kConfirmUninstallId);
        Press(sheet, PSBTN_NEXT);
        HWND page = CurrentPage(sheet);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "reason " << c.reason);
            SendDlgItemMessageW(page, kFeedbackReasonId, CB_SETCURSEL, c.reason, 0);
            SendMessageW(page, WM_COMMAND, MAKEWPARAM(kFeedbackReasonId, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(GetDlgItem(page, kFeedbackReasonId)));
            EXPECT_EQ(IsWindowVisible(GetDlgItem(page, kFeedbackCommentId)) != 0, c.comment);
            EXPECT_EQ(IsWindowVisible(GetDlgItem(page, kFeedbackIconId)) != 0, c.comment);
            EXPECT_EQ(IsWindowVisible(GetDlgItem(page, kFeedbackQuestionId)) != 0, c.question);
            EXPECT_EQ(IsWindowVisible(GetDlgItem(page, kFeedbackInfoId)) != 0, c.info);
            EXPECT_EQ(IsWindowVisible(GetDlgItem(page, kFeedbackLinkId)) != 0, c.link);
            if (c.question)
                EXPECT_EQ(TextOf(GetDlgItem(page, kFeedbackQuestionId)), c.questionText);
            if (c.link)
                EXPECT_EQ(TextOf(GetDlgItem(page, kFeedbackLinkId)), site.Text());
            if (c.reason == 1)
                EXPECT_TRUE(SaveWindowScreenshot(sheet, "uninstall-feedback-info"));
            if (c.reason == 2)
                EXPECT_TRUE(SaveWindowScreenshot(sheet, "uninstall-feedback-page"));
        }
        // "No" takes the list and the comment away.
        Click(sheet, kFeedbackNoId);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kFeedbackReasonId)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kFeedbackCommentId)));
    });
}

TEST_F(UninstallWizardTest, ScreenshotOfTheConfirmationPage) {
    MakeInstalledState();
    RecordSetup(L"Installer", InstallFolder() + L"\\corvanesetup_v3.01.exe");
    RunWizard([&](HWND sheet) {
        Click(sheet, kConfirmUninstallId);
        EXPECT_TRUE(SaveWindowScreenshot(sheet, "uninstall-confirm-page"));
    });
}
