#include "crm/options/CompanyPage.h"

#include "crm/business/BusinessOptions.h"
#include "crm/main/DesktopParts.h"
#include "crm/options/MiscRecords.h"
#include "crm/records/AddressFolding.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordTables.h"
#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"
#include "quarn/files/LPaths.h"
#include "quarn/store/LRecord.h"
#include "quarn/ui/dialogs/FileDialogs.h"

#include <shlobj.h>

#include <cwchar>

const wchar_t kEnterBusinessNameText[] = L"Please enter your business name.";
const wchar_t kLogoFileMissingText[] =
    L"The logo image file does not exist. Please click on the Browse button and locate the "
    L"file. If you do not want a logo leave the field entirely blank.";
const wchar_t kBusinessNameExistsText[] = L"Business name already exists.";

namespace {

bool IsExistingFile(const wchar_t* path) {
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Where the logo dialog starts: the current file's folder, else the pictures folder, else the
// documents folder.
void LogoStartFolder(const wchar_t* current, wchar_t* folder) {
    folder[0] = 0;
    if (current[0]) {
        CopyStringW(current, folder, kPathSize);
        if (wchar_t* slash = wcsrchr(folder, L'\\'))
            *slash = 0;
        DWORD attributes = GetFileAttributesW(folder);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return;
    }
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_MYPICTURES, nullptr, 0, folder)))
        return;
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, folder)))
        folder[0] = 0;
}

} // namespace

void CompanyPage::OnInitDialog() {
    FillAutorunModes(*this);
    SetComboSelection(kAutorunModeId, 0);
    DesktopParts().autorun->LoadAutorunControls(this);
    LRecord company;
    m_unreadable = !OpenMiscRecordForEdit(m_options, kCompanyRecord, company);
    wchar_t text[kPathSize];
    SetControlText(kCompanyNameId, company.GetString(text, kCompanyName, kDefaultCompanyName));
    SetControlText(kCompanyNumberId, company.GetString(text, kCompanyNumber, L""));
    LString value;
    company.GetLString(kCompanyAddress, value);
    SetControlText(kCompanyAddressId, value.Text());
    company.GetLString(kCompanyContact, value);
    SetControlText(kCompanyContactId, value.Text());
    SetControlText(kCompanyLogoId, company.GetString(text, kCompanyLogoJpeg, L""));
    company.Close();
}

void CompanyPage::UpdateControls() {
    bool autorun = IsButtonChecked(kAutorunCheckId);
    EnableControl(kAutorunModeId, autorun);
    EnableControl(kServiceSettingsButtonId, autorun);
}

void CompanyPage::OnHelp() {
    OpenHelpTopic(L"company");
}

void CompanyPage::OnCommand(WPARAM wParam, UINT notification) {
    if (notification != BN_CLICKED)
        return;
    switch (LOWORD(wParam)) {
    case kCompanyLogoBrowseId:
        BrowseForLogo();
        break;
    case kAutorunCheckId:
        DesktopParts().autorun->OnAutorunClicked(this);
        break;
    case kServiceSettingsButtonId:
        DesktopParts().autorun->ShowServiceSettings(m_window);
        break;
    default:
        break;
    }
}

void CompanyPage::BrowseForLogo() {
    wchar_t path[kPathSize], folder[kPathSize];
    GetControlTextTrimmed(kCompanyLogoId, path);
    LogoStartFolder(path, folder);
    if (ChooseFileToOpen(L"jpg", m_window, path, L"Locate Company Logo", folder,
                         L"Image Files\0*.jpg;*.jpeg;*.png;*.gif;*.bmp\0"))
        SetControlText(kCompanyLogoId, path);
}

bool CompanyPage::ValidateOk() {
    wchar_t name[kPathSize], logo[kPathSize];
    if (!GetControlTextTrimmed(kCompanyNameId, name)) {
        ShowValidationError(this, kCompanyNameId, kEnterBusinessNameText, L"Business Name");
        return false;
    }
    if (GetControlTextTrimmed(kCompanyLogoId, logo) && !IsExistingFile(logo)) {
        ShowValidationError(this, kCompanyLogoBrowseId, kLogoFileMissingText, L"Logo Image File");
        return false;
    }
    LRecord company;
    if (m_unreadable || !OpenMiscRecordForEdit(m_options, kCompanyRecord, company))
        return RefuseUnreadable();
    wchar_t oldName[kPathSize];
    company.GetString(oldName, kCompanyName, kDefaultCompanyName);
    bool renamed = wcscmp(oldName, name) != 0;
    if (renamed && IsBusinessNameTaken(name, m_options.Folder())) {
        company.Close();
        ShowValidationError(this, kCompanyNameId, kBusinessNameExistsText, L"Business Name");
        return false;
    }
    if (!DesktopParts().autorun->ApplyAutorunControls(this))
        return false;
    LString address, contact;
    GetControlTextString(kCompanyAddressId, &address);
    GetControlTextString(kCompanyContactId, &contact);
    if (renamed) {
        RenameOwnAccount(oldName, name, address);
        company.SetString(kCompanyName, name);
    }
    wchar_t number[kPathSize];
    GetControlText(kCompanyNumberId, number);
    company.SetString(kCompanyNumber, number);
    company.SetString(kCompanyAddress, address.Text());
    company.SetString(kCompanyContact, contact.Text());
    company.SetString(kCompanyLogoJpeg, logo);
    if (!company.Flush()) {
        company.DropChanges();
        return RefuseUnreadable();
    }
    MarkSaved();
    return true;
}

void CompanyPage::RenameOwnAccount(const wchar_t* oldName, const wchar_t* newName,
                                   const LString& address) {
    wchar_t accounts[kPathSize], id[kRecordIdSize];
    GetAccountsFolder(m_options, accounts);
    if (AccountNameExists(accounts, newName))
        return;
    FindAccountIdByName(m_options, oldName, id);
    LRecord account;
    if (!id[0] || !account.Open(id, accounts))
        return;
    account.SetString(kAccountName, newName);
    SetAccountBillingAddress(address.Text(), account);
}
