#include "DesktopRoutingFixture.h"

#include "crm/business/BusinessOptions.h"
#include "crm/webaccess/AdvancedRoutingDialog.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/pages/LPropertyPage.h"
#include "support/DialogDriving.h"
#include "support/TestFolder.h"

#include <commctrl.h>

namespace {

const wchar_t kSheetTitle[] = L"Web Access Test";

} // namespace

void DesktopRoutingTest::SetUp() {
    RoutingTest::SetUp();
    SetTaskDialogHidden(true);
}

void DesktopRoutingTest::TearDown() {
    SetTaskDialogHidden(false);
}

void DesktopRoutingTest::RunPage(const std::function<void(HWND)>& act) {
    TestFolder business;
    BusinessOptions options(business.Path());
    PROPSHEETPAGEW descriptor;
    std::unique_ptr<LPropertyPage> page = m_part.CreateOptionsPage(options, descriptor);
    WhenWindowShows(kSheetTitle, [&](HWND sheet) {
        act(PropSheet_GetCurrentPageHwnd(sheet));
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    });
    PROPSHEETHEADERW sheet = {};
    sheet.dwSize = sizeof sheet;
    sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
    sheet.hInstance = GetModuleHandleW(nullptr);
    sheet.pszCaption = kSheetTitle;
    sheet.nPages = 1;
    sheet.ppsp = &descriptor;
    PropertySheetW(&sheet);
}

bool DesktopRoutingTest::RunAdvancedDialog(const std::function<void(HWND)>& act) {
    WhenWindowShows(L"Advanced Routing Options", [&](HWND dialog) {
        act(dialog);
        if (IsWindow(dialog))
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    return RunAdvancedRoutingDialog(nullptr);
}

void AnswerBox(const wchar_t* caption, const wchar_t* button, std::wstring* text) {
    WhenWindowShows(caption, [button, text](HWND box) {
        if (text)
            *text = StaticTextsOf(box);
        EXPECT_TRUE(ClickButtonWithText(box, button)) << "no button " << button;
    });
}
