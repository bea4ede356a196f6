#include "crm/options/UserAccountDialog.h"

#include "crm/options/MiscRecords.h"
#include "crm/options/OptionsPages.h"
#include "crm/web/WebAccounts.h"
#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/LPaths.h"
#include "quarn/log/LLog.h"
#include "quarn/net/EmailAddress.h"
#include "quarn/store/LRecord.h"
#include "quarn/ui/ControlAddons.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/MessageBoxes.h"

#include <commctrl.h>

#include <cwchar>
#include <string>

const wchar_t kEnterAccountNameText[] = L"Please enter the Account Name.";
const wchar_t kWrongEmailText[] =
    L"Wrong Email address.\n\r Please enter correct Email address to create a new Account.";
const wchar_t kEmailInUseText[] =
    L"This Email address is currently being used by another Account.\n\r Please enter another "
    L"Email address to create a new Account.";
const wchar_t kAccountExistsTitle[] = L"Account Already Exists";
const wchar_t kAccountRemovedText[] =
    L"This account has been removed meanwhile (perhaps through web access). Nothing was saved.";

namespace {

const LListColumn kBusinessColumns[] = {
    {L"Organization", 11, LVCFMT_LEFT, true},
    {nullptr, 0, 0, false},
};

std::wstring Quoted(const wchar_t* name) {
    return L"\"" + std::wstring(name) + L"\"";
}

class UserAccountDialog : public LWindow {
public:
    explicit UserAccountDialog(const wchar_t* id) : m_isNew(!id) {
        if (id)
            CopyStringW(id, m_id, kRecordIdSize);
    }

    void OnInitDialog() override;
    bool ValidateOk() override;
    void OnHelp() override { OpenHelpTopic(L"useraccount"); }
    void OnCommand(WPARAM wParam, UINT notification) override;
    void UpdateControls() override {
        EnableControl(kAccountBusinessListId, !IsButtonChecked(kAccountAdministratorId));
    }

private:
    void CheckAllBusinesses(bool checked);
    int CheckedPrivileges() const;

    bool m_isNew;
    wchar_t m_id[kRecordIdSize] = {};
};

void UserAccountDialog::OnInitDialog() {
    SetEditPromptText(Item(kAccountDisplayNameId), L"eg. User Name", false);
    SetEditPromptText(Item(kAccountEmailId), L"eg. john.smith@mail.example.com", false);
    BindEditPromptColor(this, kAccountDisplayNameId);
    BindEditPromptColor(this, kAccountEmailId);
    HWND list = Item(kAccountBusinessListId);
    ListView_SetExtendedListViewStyleEx(list, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    SetupListColumns(kBusinessColumns, kAccountBusinessListId);
    for (const BusinessEntry& business : ListBusinesses())
        AddListRow(kAccountBusinessListId, business.name.c_str(), nullptr);

    LRecord account;
    wchar_t folder[kPathSize];
    if (m_isNew || !account.Open(m_id, GetWebAccountsFolder(folder))) {
        CheckButton(kAccountUserId, true);
        CheckButton(kAccountEnabledId, true);
        return;
    }
    wchar_t text[kPathSize];
    SetControlText(kAccountDisplayNameId, account.GetString(text, kWebDisplayName, L""));
    SetControlText(kAccountEmailId, m_id);
    EnableControl(kAccountEmailId, false);
    CheckButton(kAccountEnabledId, IsWebAccountEnabled(account));
    int privileges = GetWebPrivileges(account);
    bool administrator = privileges == kWebPrivilegeAdministrator;
    CheckButton(kAccountAdministratorId, administrator);
    CheckButton(kAccountUserId, privileges == kWebPrivilegeUser);
    CheckButton(kAccountViewerId, privileges == kWebPrivilegeViewer);
    LString profiles;
    account.GetLString(kWebProfiles, profiles);
    int count = GetListItemCount(kAccountBusinessListId);
    for (int row = 0; row < count; ++row) {
        GetListItemText(kAccountBusinessListId, row, 0, text);
        bool listed = wcsstr(profiles.Text(), Quoted(text).c_str()) != nullptr;
        ListView_SetCheckState(list, row, administrator || listed);
    }
}

void UserAccountDialog::CheckAllBusinesses(bool checked) {
    HWND list = Item(kAccountBusinessListId);
    int count = GetListItemCount(kAccountBusinessListId);
    for (int row = 0; row < count; ++row)
        ListView_SetCheckState(list, row, checked);
}

void UserAccountDialog::OnCommand(WPARAM wParam, UINT notification) {
    if (notification != BN_CLICKED)
        return;
    switch (LOWORD(wParam)) {
    case kAccountAdministratorId:
        CheckAllBusinesses(true);
        break;
    case kAccountUserId:
    case kAccountViewerId:
        CheckAllBusinesses(false);
        break;
    default:
        break;
    }
}

int UserAccountDialog::CheckedPrivileges() const {
    if (IsButtonChecked(kAccountAdministratorId))
        return kWebPrivilegeAdministrator;
    return IsButtonChecked(kAccountViewerId) ? kWebPrivilegeViewer : kWebPrivilegeUser;
}

bool UserAccountDialog::ValidateOk() {
    wchar_t name[kPathSize], password[kPathSize], folder[kPathSize];
    if (!GetControlTextTrimmed(kAccountDisplayNameId, name)) {
        ShowBalloonTip(kAccountDisplayNameId, kEnterAccountNameText, TTI_WARNING,
                       L"Invalid Account Name");
        return false;
    }
    size_t passwordLength = GetControlTextTrimmed(kAccountPasswordId, password);
    if ((m_isNew || passwordLength > 0) && passwordLength < kWebMinPasswordLength) {
        ShowBalloonTip(kAccountPasswordId, kShortPasswordText, TTI_WARNING,
                       L"Invalid Account Password");
        return false;
    }
    GetWebAccountsFolder(folder);
    LRecord account;
    if (m_isNew) {
        wchar_t email[kPathSize];
        GetControlTextTrimmed(kAccountEmailId, email);
        if (!IsValidEmailAddress(email)) {
            ShowBalloonTip(kAccountEmailId, kWrongEmailText, TTI_WARNING, L"Invalid Email");
            return false;
        }
        LString id(email);
        LowerCaseText(id);
        if (LRecord::Exists(folder, id.Text())) {
            ShowBalloonTip(kAccountEmailId, kEmailInUseText, TTI_WARNING, kAccountExistsTitle);
            return false;
        }
        CopyStringW(id.Text(), m_id, kRecordIdSize);
        account.OpenOrCreate(m_id, folder);
    } else if (!account.Open(m_id, folder)) {
        ShowErrorMessageBox(m_window,
                            LRecord::Exists(folder, m_id) ? kMiscRecordUnreadableText
                                                          : kAccountRemovedText,
                            L"User Account");
        return false;
    }
    account.SetString(kWebDisplayName, name);
    if (passwordLength > 0 && !SetWebPassword(account, password)) {
        account.DropChanges();
        ShowErrorMessageBox(m_window, L"The password could not be stored.", L"User Account");
        return false;
    }
    bool enabled = IsButtonChecked(kAccountEnabledId);
    bool enabledChanged = enabled != IsWebAccountEnabled(account);
    account.SetString(kWebEnabled, enabled ? L"1" : L"0");
    int privileges = CheckedPrivileges();
    account.SetBool(kWebAdministrator, privileges == kWebPrivilegeAdministrator);
    account.SetInt(kWebPrivilegies, privileges);
    std::wstring profiles;
    HWND list = Item(kAccountBusinessListId);
    int count = GetListItemCount(kAccountBusinessListId);
    for (int row = 0; row < count; ++row) {
        if (!ListView_GetCheckState(list, row))
            continue;
        wchar_t business[kPathSize];
        GetListItemText(kAccountBusinessListId, row, 0, business);
        if (!profiles.empty())
            profiles += L",";
        profiles += Quoted(business);
    }
    account.SetString(kWebProfiles, profiles.c_str());
    if (!account.Flush()) {
        account.DropChanges();
        ShowErrorMessageBox(m_window, L"The account could not be saved.", L"User Account");
        return false;
    }
    if (enabledChanged)
        LogConcat(enabled ? L"Account has been enabled for " : L"Account has been disabled for ",
                  m_id);
    return true;
}

} // namespace

bool RunUserAccountDialog(HWND owner, const wchar_t* id) {
    UserAccountDialog dialog(id);
    return RunResourceDialog(&dialog, owner, MAKEINTRESOURCEW(kUserAccountTemplate));
}
