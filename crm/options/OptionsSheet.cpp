#include "crm/options/OptionsSheet.h"

#include "crm/fax/FaxGatewayDialog.h"
#include "crm/options/CompanyPage.h"
#include "crm/options/OtherPage.h"
#include "crm/options/QuickStartPage.h"
#include "crm/options/WebAccountsPage.h"
#include "crm/reports/DeliveryPrompts.h"
#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/frame/LMainFrame.h"
#include "quarn/ui/pages/PropertySheetFont.h"

#include <commctrl.h>

#include <memory>

bool ShowOptionsSheet(HWND owner, BusinessOptions& options, int page) {
    CompanyPage company(options);
    OtherPage other(options);
    WebAccountsPage accounts;
    PROPSHEETPAGEW pages[4];
    company.Describe(pages[kCompanyOptionsPage], kCompanyPageTemplate);
    other.Describe(pages[kOtherOptionsPage], kOtherPageTemplate);
    std::unique_ptr<LPropertyPage> webAccess =
        DesktopParts().webAccess->CreateOptionsPage(options, pages[kWebAccessOptionsPage]);
    accounts.Describe(pages[kWebAccountsOptionsPage], kWebAccountsPageTemplate);

    PROPSHEETHEADERW sheet = {};
    sheet.dwSize = sizeof sheet;
    sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_USEHICON | PSH_USECALLBACK;
    sheet.hwndParent = owner;
    sheet.hInstance = GetModuleHandleW(nullptr);
    sheet.hIcon = LoadIconResource(kProgramIconId);
    sheet.pszCaption = kOptionsMessageCaption;
    sheet.nPages = 4;
    sheet.nStartPage = page >= 0 && page < 4 ? page : 0;
    sheet.ppsp = pages;
    sheet.pfnCallback = PropertySheetCallback;
    return PropertySheetW(&sheet) > 0;
}

bool OptionsSheetPart::ShowOptions(HWND owner, BusinessOptions& options, int page) {
    return ShowOptionsSheet(owner, options, page);
}

bool OptionsSheetPart::RunQuickStart(HWND owner, BusinessOptions& options) {
    return RunQuickStartWizard(owner, options);
}

void AttachOptions() {
    static OptionsSheetPart part;
    DesktopParts().options = &part;
    SetFaxGatewayDialog(ShowFaxGatewayDialog);
}
