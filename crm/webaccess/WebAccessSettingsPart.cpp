#include "crm/webaccess/WebAccessSettingsPart.h"

#include "crm/webaccess/AccessAddresses.h"
#include "crm/webaccess/WebAccessPage.h"
#include "crm/webaccess/WebAccessSettings.h"
#include "quarn/base/LString.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/ui/MessageBoxes.h"

void WebAccessSettingsPart::ShowRoutingErrorOnce(HWND owner) {
    LString problem;
    ReadRoutingText(L"Error", problem);
    if (problem.IsEmpty() || IsRoutingFlagSet(L"ErrorDisplayed"))
        return;
    SetRoutingFlag(L"ErrorDisplayed", true);
    int article = ReadSettingInt(kRoutingSection, L"ErrorKB", 0);
    if (article == kArticleNone) {
        ShowOneButtonBox(L"Continue", owner, problem.Text(), kRoutingProblemCaption,
                         TD_WARNING_ICON, MB_ICONWARNING);
        return;
    }
    if (AskYesNoWarning(L"More Info", owner, problem.Text(), kRoutingProblemCaption, L"Continue"))
        OpenKnowledgeBaseArticle(article);
}

std::unique_ptr<LPropertyPage>
WebAccessSettingsPart::CreateOptionsPage(BusinessOptions&, PROPSHEETPAGEW& descriptor) {
    auto page = std::make_unique<WebAccessPage>(*this);
    descriptor = {};
    descriptor.dwSize = sizeof descriptor;
    descriptor.dwFlags = PSP_HASHELP;
    descriptor.hInstance = GetModuleHandleW(nullptr);
    descriptor.pszTemplate = MAKEINTRESOURCEW(kWebAccessPageTemplate);
    descriptor.pfnDlgProc = LPropertyPage::DialogProc;
    descriptor.lParam = reinterpret_cast<LPARAM>(page.get());
    return page;
}

void AttachWebAccessSettings() {
    static WebAccessSettingsPart part;
    static WebAccessAddresses addresses;
    DesktopParts().webAccess = &part;
    SetWebServerAddresses(&addresses);
}
