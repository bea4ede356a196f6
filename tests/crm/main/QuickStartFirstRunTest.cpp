#include "MainWindowFixture.h"

#include "crm/options/OptionsSheet.h"
#include "crm/options/QuickStartPage.h"
#include "crm/records/RecordFields.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

// A business without its company record starts with the quick start; its Finish names the
// business in the title.
TEST_F(MainWindowTest, FirstRunShowsTheQuickStart) {
    AttachOptions();
    bool shown = false;
    WhenWindowShows(kQuickStartTitle, [&](HWND sheet) {
        shown = true;
        SetDlgItemTextW(PropSheet_GetCurrentPageHwnd(sheet), kQuickStartNameId, L"Acme");
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
    });
    Start();
    EXPECT_TRUE(PumpUntil([&] { return Title().find(L"Acme") != std::wstring::npos; }, 20000))
        << Title();
    EXPECT_TRUE(shown);
    EXPECT_NE(ReadFileBytes(m_root.Join(L"Misc\\Company.dat")).find("Name=Acme"),
              std::string::npos);
}
