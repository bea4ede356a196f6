#include "DesktopRoutingFixture.h"

#include "crm/business/BusinessOptions.h"
#include "crm/options/OptionsSheet.h"
#include "crm/webaccess/RoutingJobs.h"
#include "crm/webaccess/WebAccessPage.h"
#include "crm/webaccess/WebAccessSettings.h"
#include "quarn/base/LString.h"
#include "quarn/files/DataRoot.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/HelpAddresses.h"
#include "support/DialogDriving.h"
#include "support/TestFolder.h"

#include <commctrl.h>

namespace {

std::wstring ItemText(HWND page, int id) {
    return TextOf(GetDlgItem(page, id));
}

bool Visible(HWND page, int id) {
    return IsWindowVisible(GetDlgItem(page, id)) != FALSE;
}

bool Enabled(HWND page, int id) {
    return IsWindowEnabled(GetDlgItem(page, id)) != FALSE;
}

std::wstring ArticleUrl(int article) {
    LString url;
    BuildKnowledgeBaseUrl(article, url);
    return url.Text();
}

// The colour the page gives the status text when it is painted, and whether it gives a brush.
COLORREF StatusTextColor(HWND page, bool* brush) {
    HDC dc = CreateCompatibleDC(nullptr);
    SetTextColor(dc, RGB(1, 2, 3));
    LRESULT answer = SendMessageW(page, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                  reinterpret_cast<LPARAM>(GetDlgItem(page, kRoutingStatusId)));
    COLORREF color = GetTextColor(dc);
    DeleteDC(dc);
    *brush = answer != 0;
    return color;
}

} // namespace

// The status says what the stored routing state is, in its colour, with the problem's article.
TEST_F(DesktopRoutingTest, PageStatusShowsTheStoredRoutingState) {
    struct Case {
        const wchar_t* error;
        const wchar_t* article;
        const wchar_t* tested;
        const wchar_t* status;
        COLORREF color;
        bool articleShown;
    } cases[] = {
        {L"Router configuration required.", L"10046", L"1", L"Router configuration required.",
         kRoutingProblemColor, true},
        {L"Routing Wizard did not complete.", L"0", L"0", L"Routing Wizard did not complete.",
         kRoutingProblemColor, false},
        {L"", L"", L"1", kRoutingFineText, kRoutingFineColor, false},
        {L"", L"", L"0", kRoutingUntestedText, kRoutingProblemColor, false},
    };
    Put(L"WebServer", L"Enabled", L"1");
    Put(L"WebServer", L"PublicEnabled", L"1");
    for (const Case& c : cases) {
        Put(L"Routing", L"Error", c.error);
        Put(L"Routing", L"ErrorKB", c.article);
        Put(L"Routing", L"Tested", c.tested);
        RunPage([&](HWND page) {
            EXPECT_EQ(ItemText(page, kRoutingStatusId), c.status);
            bool brush = false;
            EXPECT_EQ(StatusTextColor(page, &brush), c.color);
            EXPECT_TRUE(brush);
            EXPECT_EQ(Visible(page, kInstructionsLinkId), c.articleShown);
            EXPECT_EQ(Visible(page, kInstructionsLabelId), c.articleShown);
            if (c.articleShown) {
                EXPECT_EQ(ItemText(page, kInstructionsLinkId), ArticleUrl(10046));
            }
            EXPECT_EQ(ItemText(page, kLocalAccessLinkId), L"http://192.168.1.5:2122");
        });
    }
}

// The boxes as stored, and what each one enables.
TEST_F(DesktopRoutingTest, PageLoadsTheSwitchesAndEnablesByThem) {
    struct Case {
        const wchar_t* enabled;
        const wchar_t* publicEnabled;
    } cases[] = {{L"0", L"0"}, {L"1", L"0"}, {L"1", L"1"}};
    for (const Case& c : cases) {
        Put(L"WebServer", L"Enabled", c.enabled);
        Put(L"WebServer", L"PublicEnabled", c.publicEnabled);
        bool local = c.enabled[0] == L'1', internet = c.publicEnabled[0] == L'1';
        RunPage([&](HWND page) {
            EXPECT_EQ(IsDlgButtonChecked(page, kLocalAccessCheckId) == BST_CHECKED, local);
            EXPECT_EQ(IsDlgButtonChecked(page, kPublicAccessCheckId) == BST_CHECKED, internet);
            EXPECT_EQ(Enabled(page, kLocalAccessLabelId), local);
            for (int id : {kPublicAccessLinkId, kRunRoutingWizardId, kRoutingStatusId})
                EXPECT_EQ(Enabled(page, id), internet) << id;
        });
    }
}

// Clearing the local-network box ends internet access too, and the router's mapping, which
// has no lease time, is removed.
TEST_F(DesktopRoutingTest, ClearingLocalAccessClearsInternetAccessAndDeletesTheMapping) {
    Put(L"WebServer", L"Enabled", L"1");
    Put(L"WebServer", L"PublicEnabled", L"1");
    Put(L"WebServer", L"PublicPort", L"8080");
    Put(L"Routing", L"UpdateuPNP", L"1");
    RunPage([&](HWND page) {
        ClickButton(GetDlgItem(page, kLocalAccessCheckId));
        EXPECT_NE(IsDlgButtonChecked(page, kPublicAccessCheckId), BST_CHECKED);
        EXPECT_FALSE(Enabled(page, kRunRoutingWizardId));
    });
    EXPECT_EQ(Get(L"WebServer", L"Enabled"), L"0");
    EXPECT_EQ(Get(L"WebServer", L"PublicEnabled"), L"0");
    EXPECT_EQ(Get(L"Routing", L"UpdateuPNP"), L"0");
    EXPECT_EQ(m_clients.Calls(), L"Delete(8080)");
}

// Clearing the internet box removes the mapping once; without a mapping nothing is asked.
TEST_F(DesktopRoutingTest, ClearingInternetAccessDeletesAMappingOnlyWhenThereIsOne) {
    for (const wchar_t* upnp : {L"1", L"0"}) {
        Put(L"WebServer", L"Enabled", L"1");
        Put(L"WebServer", L"PublicEnabled", L"1");
        Put(L"Routing", L"UpdateuPNP", upnp);
        m_clients.calls.clear();
        RunPage([&](HWND page) { ClickButton(GetDlgItem(page, kPublicAccessCheckId)); });
        EXPECT_EQ(Get(L"WebServer", L"PublicEnabled"), L"0");
        EXPECT_EQ(Get(L"WebServer", L"Enabled"), L"1");
        EXPECT_EQ(m_clients.Calls(), upnp[0] == L'1' ? L"Delete(2122)" : L"") << upnp;
    }
}

// Internet access switches web access on and runs the routing test; its finding shows.
TEST_F(DesktopRoutingTest, CheckingInternetAccessRunsTheWizard) {
    m_clients.answers.mapResult = kRoutingFailed;
    m_clients.answers.publicAddressResult = kRoutingDone;
    m_clients.answers.publicAddress = L"198.51.100.9";
    RunPage([&](HWND page) {
        ClickButton(GetDlgItem(page, kPublicAccessCheckId));
        EXPECT_EQ(IsDlgButtonChecked(page, kLocalAccessCheckId), BST_CHECKED);
        EXPECT_NE(ItemText(page, kRoutingStatusId).find(L"Router configuration required."),
                  std::wstring::npos);
        EXPECT_EQ(ItemText(page, kInstructionsLinkId), ArticleUrl(10046));
        EXPECT_EQ(ItemText(page, kPublicAccessLinkId), L"http://198.51.100.9:2122");
    });
    EXPECT_EQ(Get(L"WebServer", L"Enabled"), L"1");
    EXPECT_EQ(Get(L"WebServer", L"PublicEnabled"), L"1");
    EXPECT_EQ(m_clients.Calls(),
              L"Firewall(2122;Corvane Customer Database TCP/IP Port) "
              L"Map(192.168.1.5,2122,2122) Public");
}

// Settings kept per user cannot run the background service: web access is refused.
TEST_F(DesktopRoutingTest, PerUserSettingsRefuseWebAccess) {
    // Read once per process: set before anything reads a setting.
    WriteUserSettingBool(L"Settings", L"UserSpecific", true);
    ASSERT_TRUE(IsUserSpecificSettings());
    for (int box : {kLocalAccessCheckId, kPublicAccessCheckId}) {
        std::wstring said;
        RunPage([&](HWND page) {
            AnswerBox(kPerUserWebAccessCaption, L"Continue", &said);
            ClickButton(GetDlgItem(page, box));
            EXPECT_NE(IsDlgButtonChecked(page, box), BST_CHECKED);
            EXPECT_NE(IsDlgButtonChecked(page, kLocalAccessCheckId), BST_CHECKED);
        });
        EXPECT_NE(said.find(L"installed by an Administrator"), std::wstring::npos) << box;
        EXPECT_EQ(Get(L"WebServer", L"Enabled"), L"") << box;
    }
    EXPECT_EQ(m_clients.Calls(), L"");
}

// From the desktop the wizard runs in a progress window; a run that did not finish says so,
// a run that failed keeps the instructions it found.
TEST_F(DesktopRoutingTest, WizardFromTheDesktop) {
    struct Case {
        int map;
        bool result;
        const wchar_t* error;
        const wchar_t* article;
        const wchar_t* autoRouting;
    } cases[] = {
        {kRoutingCancelled, false,
         L"Routing Wizard did not complete. Please re-run to verify connectivity.", L"0", L""},
        {kRoutingFailed, false,
         L"Router configuration required. Please log into your router and add TCP/IP port "
         L"forwarding from public port 2122 to 192.168.1.5 port 2122.",
         L"10046", L"1"},
        {kRoutingDone, true, L"", L"", L"1"},
    };
    m_clients.answers.externalAddress = L"198.51.100.7";
    m_clients.answers.reachResults = {kRoutingDone};
    for (const Case& c : cases) {
        m_clients.answers.mapResult = c.map;
        EXPECT_EQ(RunRoutingWizardFromDesktop(nullptr), c.result) << c.map;
        EXPECT_EQ(Get(L"Routing", L"Error"), c.error) << c.map;
        EXPECT_EQ(Get(L"Routing", L"ErrorKB"), c.article) << c.map;
        EXPECT_EQ(Get(L"WebServer", L"AutoRouting"), c.autoRouting) << c.map;
    }
}

// The page's help is its knowledge-base article.
TEST_F(DesktopRoutingTest, PageHelpOpensItsArticle) {
    RunPage([&](HWND page) { SendMessageW(GetParent(page), WM_COMMAND, IDHELP, 0); });
    PumpFor(100);
    ASSERT_EQ(m_opened.opened.size(), 1u);
    EXPECT_EQ(m_opened.opened[0], ArticleUrl(10233));
}

// A picture of the page for a person to look at.
TEST_F(DesktopRoutingTest, PageScreenshot) {
    if (!getenv("CORVANE_ARTIFACTS"))
        GTEST_SKIP() << "no artifacts folder";
    Put(L"WebServer", L"Enabled", L"1");
    Put(L"WebServer", L"PublicEnabled", L"1");
    StoreRoutingProblem(L"Router configuration required. Please log into your router and add "
                        L"TCP/IP port forwarding from public port 2122 to 192.168.1.5 port "
                        L"2122.",
                        kArticleManualRouterSetup);
    bool saved = false;
    RunPage([&](HWND page) {
        PumpFor(200);
        saved = SaveWindowScreenshot(GetParent(page), "web-access-page");
    });
    EXPECT_TRUE(saved);
}

// Attached, the part gives the options sheet its web access page as page 2.
TEST_F(DesktopRoutingTest, AttachedPartGivesTheOptionsSheetItsWebAccessPage) {
    TestFolder root;
    SetDataRootFolder(root.Path());
    CreateDirectoryW(root.Join(L"Misc").c_str(), nullptr);
    AttachWebAccessSettings();
    bool shown = false;
    WhenWindowShows(L"Corvane Options", [&](HWND sheet) {
        HWND button = GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), kRunRoutingWizardId);
        shown = button && IsWindowVisible(button);
        if (getenv("CORVANE_ARTIFACTS")) {
            EXPECT_TRUE(SaveWindowScreenshot(sheet, "options-web-access-settings"));
        }
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    {
        BusinessOptions options;
        ShowOptionsSheet(nullptr, options, kWebAccessOptionsPage);
    }
    SetDataRootFolder(nullptr);
    EXPECT_TRUE(shown);
}
