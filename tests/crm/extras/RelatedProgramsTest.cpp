#include "RelatedFixture.h"

#include "crm/extras/RelatedInstallTray.h"
#include "crm/extras/RelatedOfferDialog.h"
#include "crm/extras/RelatedProgramsWizard.h"
#include "crm/extras/RelatedSelectionList.h"
#include "quarn/feedback/UsagePrompts.h"
#include "quarn/ui/frame/FrameParts.h"
#include "support/DialogDriving.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kOfferTitle[] = L"Optional Programs and Extras for Corvane Customer Database";

// The hidden tray window of this thread (other test processes may have theirs).
HWND FindTrayWindow() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            wchar_t title[64] = {};
            GetWindowTextW(window, title, 64);
            if (wcscmp(title, L"Related Install Tray") != 0)
                return TRUE;
            *reinterpret_cast<HWND*>(param) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

using RelatedProgramsTest = RelatedFixture;

TEST_F(RelatedProgramsTest, OffersTheProgramsNotInstalledAndAdministratorRowsOnlyToAdministrators) {
    struct Case {
        const char* name;
        bool administrator;
        std::vector<const wchar_t*> installed;
        int offered;
    };
    const Case cases[] = {
        {"administrator, nothing installed", true, {}, 4},
        {"standard user: the administrators' row is hidden", false, {}, 3},
        {"one installed", true, {L"Invoicery"}, 3},
        {"a '+' row counts only under the present key", true, {}, 4},
        {"everything installed", true, {L"Ledgerly", L"Invoicery", L"Rotaline", L"Marrowgate"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegistrySandbox caseSandbox;
        administrator = c.administrator;
        for (const wchar_t* program : c.installed)
            MarkInstalled(program);
        if (std::string(c.name).find("'+'") != std::string::npos) {
            // Under the maker's former name: not installed for a row limited to the present key.
            HKEY key = nullptr;
            RegCreateKeyExW(HKEY_CURRENT_USER,
                            L"Software\\Vantor Larkfield Sound\\Ledgerly\\Settings", 0, nullptr, 0,
                            KEY_WRITE, nullptr, &key, nullptr);
            RegCloseKey(key);
        }
        EXPECT_EQ(CountRelatedProgramsToOffer(), c.offered);
        EXPECT_EQ(HasRelatedProgramsToOffer(), c.offered > 0);
    }
}

// The question of the Help menu at every start: the administrator check loads the network
// libraries, so it is made only when the rows before the administrators' row are installed.
TEST_F(RelatedProgramsTest, WhetherAnyIsOfferedAsksAboutAdministratorsOnlyWhenItMustDecide) {
    EXPECT_TRUE(HasRelatedProgramsToOffer());
    EXPECT_EQ(administratorChecks, 0);
    MarkInstalled(L"Ledgerly");
    MarkInstalled(L"Invoicery");
    MarkInstalled(L"Rotaline");
    administrator = false;
    EXPECT_FALSE(HasRelatedProgramsToOffer());
    EXPECT_EQ(administratorChecks, 1);
}

TEST(RelatedMask, TakesTheLeadingHexDigitsAndDropsBitsPastTheTable) {
    const struct {
        const wchar_t* text;
        uint32_t mask;
    } cases[] = {
        {L"0", 0},  {L"zz", 0}, {L"", 0},    {L"1", 1},     {L"f", 0xF},
        {L"F3", 3}, {L"10", 0}, {L"3zz", 3}, {L"a-5", 0xA}, {L"fffffffff1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "\"" << std::string(c.text, c.text + wcslen(c.text)) << "\"");
        EXPECT_EQ(ParseRelatedMask(c.text), c.mask);
    }
    EXPECT_EQ(ParseRelatedMask(nullptr), 0u);
}

TEST_F(RelatedProgramsTest, InstallModeWithoutARealRowInstallsNothing) {
    for (const wchar_t* text : {L"0", L"zz", L"10", L"30", L""}) {
        RunRelatedProgramsInstall(text);
        EXPECT_EQ(FindTrayWindow(), nullptr);
    }
    EXPECT_EQ(downloads.setups, L"");
}

// The usage prompts' count of a run, with the offer's showing left to the caller.
class DueOffer : public LFrameRelatedPrograms {
public:
    bool HasRelatedProgramsToOffer() override { return ::HasRelatedProgramsToOffer(); }
    void ShowRelatedProgramsOffer(HWND) override { due = true; }
    bool due = false;
};

bool OfferIsDue() {
    DueOffer offer;
    OfferRelatedProgramsOnce(nullptr, offer);
    return offer.due;
}

// Runs one counted start: when the offer is due, shows it and gives the answer.
bool CountedRun(const wchar_t* answer) {
    if (!OfferIsDue())
        return false;
    WhenWindowShows(kOfferTitle, [answer](HWND dialog) {
        if (answer)
            EXPECT_TRUE(ClickButtonWithText(dialog, answer));
        else
            SendMessageW(dialog, WM_CLOSE, 0, 0);
    });
    ShowRelatedProgramsOffer(nullptr);
    return true;
}

TEST_F(RelatedProgramsTest, AskMeLaterReturnsAfterFourCountedRunsAndNoThanksNever) {
    SetRelatedRuns(kRelatedRunsOfferAt);
    EXPECT_TRUE(CountedRun(L"Ask Me Later"));
    EXPECT_EQ(ReadRelatedRuns(), 0);
    // Closing the dialog counts as "Ask Me Later".
    std::vector<int> shown;
    for (int run = 1; run <= 4; ++run) {
        if (CountedRun(nullptr))
            shown.push_back(run);
    }
    EXPECT_EQ(shown, std::vector<int>{4});
    EXPECT_EQ(ReadRelatedRuns(), 0);
    for (int run = 1; run <= 4; ++run) {
        if (CountedRun(L"No Thanks"))
            shown.push_back(run);
    }
    EXPECT_EQ(shown, (std::vector<int>{4, 4}));
    EXPECT_EQ(ReadRelatedRuns(), kRelatedRunsNever);
    for (int run = 1; run <= 12; ++run)
        EXPECT_FALSE(OfferIsDue()) << run;
    EXPECT_EQ(ReadRelatedRuns(), kRelatedRunsNever);
    EXPECT_EQ(downloads.setups, L"");
}

TEST_F(RelatedProgramsTest, NothingLeftToOfferShowsNoOffer) {
    for (const wchar_t* program : {L"Ledgerly", L"Invoicery", L"Rotaline", L"Marrowgate"})
        MarkInstalled(program);
    SetRelatedRuns(kRelatedRunsOfferAt);
    EXPECT_FALSE(OfferIsDue());
}

TEST_F(RelatedProgramsTest, OkInstallsTheCheckedProgramsAndNeverOffersAgain) {
    administrator = false;
    bool okBefore = true, laterAfter = true, selectAllShown = false;
    WhenWindowShows(kOfferTitle, [&](HWND dialog) {
        okBefore = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
        selectAllShown = IsWindowVisible(GetDlgItem(dialog, kSelectAllId)) != FALSE;
        // A click on the second row's description checks its box.
        SendCommand(dialog, kRelatedDescriptionBase + 1, STN_CLICKED);
        SendDlgItemMessageW(dialog, kRelatedCheckBase + 2, BM_CLICK, 0, 0);
        laterAfter = IsWindowEnabled(GetDlgItem(dialog, 123)) != FALSE;
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        EXPECT_EQ(FindWindowExW(dialog, nullptr, nullptr, L"Marrowgate Server Tools"), nullptr);
        EXPECT_TRUE(SaveWindowScreenshot(dialog, "related-programs-offer"));
        PressOk(dialog);
    });
    EXPECT_EQ(ShowRelatedProgramsOffer(nullptr), RelatedOfferAnswer::Accepted);
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(selectAllShown);
    EXPECT_FALSE(laterAfter);
    EXPECT_EQ(ReadRelatedRuns(), kRelatedRunsNever);
    // Row 1 by its description, row 2 by its box.
    EXPECT_EQ(ChosenRelatedMask(), 0x6u);
    EXPECT_EQ(downloads.setups, L"ivysetup/rp;rtlsetup/rp;");
    EXPECT_TRUE(RelatedPrograms()[1].flags & kRelatedChosen);
}

} // namespace

namespace {

TEST_F(RelatedProgramsTest, InstallModeInstallsTheMaskedRowsThenOffersToStartThem) {
    downloads.results[L"ivysetup"] = kComponentFailed;
    // Rows 0 (installed) and 1 (its download fails, skipped without a word).
    RunSoon(
        [] {
            HWND tray = FindTrayWindow();
            ASSERT_NE(tray, nullptr);
            EXPECT_FALSE(IsWindowVisible(tray));
            PostMessageW(tray, WM_COMMAND, kTrayInstallToolsCommand, 0);
        },
        1000);
    std::wstring texts;
    bool launchAllShown = true;
    WhenWindowShows(L"Optional Programs and Extras", [&](HWND dialog) {
        texts = StaticTextsOf(dialog);
        launchAllShown = IsWindowVisible(GetDlgItem(dialog, 101)) != FALSE;
        SendCommand(dialog, 110, STN_CLICKED);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    RunRelatedProgramsInstall(L"3");
    EXPECT_EQ(downloads.setups, L"ledgsetup/rp;ivysetup/rp;");
    EXPECT_NE(texts.find(L"Ledgerly Accounting"), std::wstring::npos);
    EXPECT_EQ(texts.find(L"Invoicery Invoicing"), std::wstring::npos);
    EXPECT_FALSE(launchAllShown);
    EXPECT_EQ(downloads.started, L"Ledgerly+;");
    EXPECT_EQ(FindTrayWindow(), nullptr);
}

} // namespace

namespace {

HWND CurrentPage(HWND sheet) {
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

TEST_F(RelatedProgramsTest, WizardRetriesAFailedDownloadOnceThenOpensItsPage) {
    downloads.results[L"ledgsetup"] = kComponentFailed;
    LShellOpenRecorder opened;
    std::wstring retryText;
    bool finishFirst = false;
    WhenWindowShows(L"Optional Programs and Extras", [&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        ASSERT_NE(page, nullptr);
        // Nothing checked yet: the page offers Finish, not Next.
        finishFirst = IsWindowVisible(GetDlgItem(sheet, 0x3025)) != FALSE &&
                      !IsWindowVisible(GetDlgItem(sheet, 0x3024));
        SendDlgItemMessageW(page, kRelatedCheckBase, BM_CLICK, 0, 0);
        WhenWindowShows(L"Component Download Failure", [&](HWND box) {
            retryText = StaticTextsOf(box);
            EXPECT_TRUE(ClickButtonWithText(box, L"Try Again"));
            WhenWindowShows(L"Component Download Failure", [](HWND website) {
                EXPECT_TRUE(ClickButtonWithText(website, L"Open Website"));
            });
        });
        PumpFor(200);
        SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
    });
    RunRelatedProgramsWizard(nullptr);
    EXPECT_TRUE(finishFirst);
    EXPECT_NE(retryText.find(L"Automatic download of the install-on-demand component \"Ledgerly "
                             L"Accounting\" failed."),
              std::wstring::npos);
    EXPECT_EQ(downloads.setups, L"ledgsetup/rp;ledgsetup/rp;");
    EXPECT_EQ(opened.opened,
              std::vector<std::wstring>{L"https://www.vantorsoftware.com/ledgerly/index.html"});
    EXPECT_EQ(ReadRelatedRuns(), kRelatedRunsNever);
    EXPECT_EQ(ChosenRelatedMask(), 1u);
}

} // namespace

namespace {

TEST_F(RelatedProgramsTest, ExitFromTheTrayEndsTheModeWithoutTheStartDialog) {
    RunSoon(
        [] {
            HWND tray = FindTrayWindow();
            ASSERT_NE(tray, nullptr);
            PostMessageW(tray, WM_COMMAND, kTrayExitCommand, 0);
        },
        1000);
    DWORD start = GetTickCount();
    RunRelatedProgramsInstall(L"1");
    EXPECT_LT(GetTickCount() - start, 30000u);
    EXPECT_EQ(downloads.setups, L"ledgsetup/rp;");
    EXPECT_EQ(downloads.started, L"");
    EXPECT_EQ(FindTrayWindow(), nullptr);
}

} // namespace
