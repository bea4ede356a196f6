#include "crm/options/QuickStartPage.h"

#include "crm/business/BusinessOptions.h"
#include "crm/main/OwnCompanySeeding.h"
#include "crm/options/CompanyPage.h"
#include "crm/options/MiscRecords.h"
#include "crm/options/OptionsPages.h"
#include "crm/records/RecordFields.h"
#include "quarn/base/LString.h"
#include "quarn/files/LPaths.h"
#include "quarn/store/LRecord.h"
#include "quarn/ui/ControlAddons.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/pages/WizardSheet.h"

#include <cwchar>

const wchar_t kInputBusinessNameText[] = L"Please Input Business Name.";
const wchar_t kQuickStartTitle[] = L"Corvane Wizard";

void QuickStartPage::Describe(PROPSHEETPAGEW& descriptor) {
    FillPageDescriptor(this, &descriptor, PSP_USEHEADERTITLE | PSP_USEHEADERSUBTITLE | PSP_HASHELP,
                       MAKEINTRESOURCEW(kQuickStartPageTemplate));
    descriptor.pszHeaderTitle = L"Quick Start: Step 1 of 1";
    descriptor.pszHeaderSubTitle = L"Enter business details";
}

void QuickStartPage::OnInitDialog() {
    SetEditPromptText(Item(kQuickStartNameId), L"eg. Acme Corporation, Inc", false);
    SetEditPromptText(Item(kQuickStartAddressId), L"[Enter your address]", false);
    SetEditPromptText(Item(kQuickStartContactId), L"[Enter phone, fax and email]", false);
    for (int id : {kQuickStartNameId, kQuickStartAddressId, kQuickStartContactId})
        BindEditPromptColor(this, id);
}

void QuickStartPage::OnSetActive() {
    CenterParentOnDesktop(this);
}

void QuickStartPage::OnHelp() {
    OpenHelpTopic(L"startup");
}

bool QuickStartPage::ValidateOk() {
    wchar_t name[kPathSize];
    if (!GetControlTextTrimmed(kQuickStartNameId, name)) {
        ShowValidationError(this, kQuickStartNameId, kInputBusinessNameText, L"Business Name");
        return false;
    }
    LRecord company;
    if (!OpenMiscRecordForEdit(m_options, kCompanyRecord, company)) {
        ShowErrorMessageBox(m_window, kMiscRecordUnreadableText, kOptionsNotSavedCaption);
        return false;
    }
    wchar_t stored[kPathSize];
    company.GetString(stored, kCompanyName, kDefaultCompanyName);
    if (wcscmp(stored, name) != 0 && IsBusinessNameTaken(name, m_options.Folder())) {
        company.Close();
        ShowValidationError(this, kQuickStartNameId, kBusinessNameExistsText, L"Business Name");
        return false;
    }
    company.SetString(kCompanyName, name);
    LString text;
    GetControlTextString(kQuickStartAddressId, &text);
    if (text.Length())
        company.SetString(kCompanyAddress, text.Text());
    GetControlTextString(kQuickStartContactId, &text);
    if (text.Length())
        company.SetString(kCompanyContact, text.Text());
    if (!company.Flush()) {
        company.DropChanges();
        ShowErrorMessageBox(m_window, kMiscRecordUnreadableText, kOptionsNotSavedCaption);
        return false;
    }
    company.Close();
    SeedOwnCompany(m_options);
    return true;
}

bool RunQuickStartWizard(HWND owner, BusinessOptions& options) {
    QuickStartPage page(options);
    PROPSHEETPAGEW descriptor;
    page.Describe(descriptor);
    return RunWizardSheet(owner, &descriptor, 1, kQuickStartTitle);
}
