#include "OptionsFixture.h"

#include "crm/options/QuickStartPage.h"
#include "crm/options/OptionsSheet.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

// Pictures of every page for a person to look at; each must reach the artifacts folder.
TEST_F(OptionsTest, ScreenshotsOfEveryPage) {
    if (!getenv("CORVANE_ARTIFACTS"))
        GTEST_SKIP() << "no artifacts folder";
    PutRecord(L"Misc", L"Company", "Name=Acme%20Ltd&Address=1%20High%20Street");
    PutRecord(L"WebAccounts", L"ann@example.com", "DisplayName=Ann&Enabled=1");
    const char* const names[] = {"options-company", "options-other", "options-web-access",
                                 "options-web-accounts"};
    int saved = 0;
    RunSheet(kCompanyOptionsPage, [&](HWND sheet, HWND) {
        for (int page = 0; page < 4; ++page) {
            PropSheet_SetCurSel(sheet, nullptr, page);
            PumpFor(200);
            saved += SaveWindowScreenshot(sheet, names[page]);
        }
    }, false);
    EXPECT_EQ(saved, 4);
    bool dialogSaved = false;
    RunAccountDialog(L"ann@example.com", [&](HWND dialog) {
        dialogSaved = SaveWindowScreenshot(dialog, "options-user-account");
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(dialogSaved);
    bool wizardSaved = false;
    RunQuickStart(*m_options, [&](HWND page) {
        wizardSaved = SaveWindowScreenshot(GetAncestor(page, GA_ROOT), "options-quick-start");
        PostMessageW(GetAncestor(page, GA_ROOT), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    EXPECT_TRUE(wizardSaved);
}
