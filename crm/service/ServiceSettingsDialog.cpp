#include "crm/service/ServiceSettingsDialog.h"

#include "crm/service/ServicePermissionsDialog.h"
#include "quarn/install/ServiceAccount.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/LWindow.h"

#include <commctrl.h>
#include <lmcons.h>

#include <string>

const wchar_t kPasswordPlaceholder[] = L"not-changed";

namespace {

constexpr int kSettingsArticle = 10049;
constexpr int kAccountControls[] = {104, kAccountUserEdit, 106, kAccountPasswordEdit};
constexpr int kErrorMailControls[] = {123, kErrorMailAddressEdit, 117, 118, kErrorDelaySpin,
                                      120, 121, kErrorBlockoutSpin, kEmailSettingsButton};

constexpr wchar_t kNoUserName[] =
    L"Please enter the name of the account. It can be in the form Domain\\Account if a Domain is "
    L"required.";
constexpr wchar_t kNewPasswordNeeded[] = L"Please enter the new account password here.";
constexpr wchar_t kEmptyPassword[] =
    L"Services cannot be run as an account without a password.\nPlease use an user account that "
    L"has a password or add a password to the user account if you would like to use it to run "
    L"the service.";
constexpr wchar_t kAccountNotSet[] =
    L"Unable to set the service account. Check user name or password. The user name can be in "
    L"the form Domain\\Account if a Domain is required. You must be running Corvane as "
    L"Administrator.";

class ServiceSettingsDialog : public LWindow {
public:
    ServiceSettingsDialog(ServiceDialogActions& actions, ErrorNotificationGroup& errorNotification)
        : m_actions(actions), m_errorNotification(errorNotification) {}

    void OnInitDialog() override {
        m_account = ReadServiceAccount();
        bool localSystem = m_account == kLocalSystemAccount;
        CheckRadioButton(m_window, kLocalSystemRadio, kOwnAccountRadio,
                         localSystem ? kLocalSystemRadio : kOwnAccountRadio);
        if (localSystem) {
            wchar_t user[UNLEN + 1] = L"";
            DWORD length = UNLEN + 1;
            GetUserNameW(user, &length);
            SetControlText(kAccountUserEdit, user);
        } else {
            SetControlText(kAccountUserEdit, m_account.c_str());
            SetControlText(kAccountPasswordEdit, kPasswordPlaceholder);
        }
        HWND delay = Item(kStartDelaySpin);
        SendMessageW(delay, UDM_SETRANGE32, 0, 25000);
        UDACCEL steps[] = {{0, 100}, {3, 1000}, {5, 10000}};
        SendMessageW(delay, UDM_SETACCEL, 3, reinterpret_cast<LPARAM>(steps));
        SendMessageW(delay, UDM_SETPOS32, 0, ReadSettingInt(L"Service", L"Delay", 1000));
        m_errorNotification.Load(*this);
        SendToItem(IDOK, BCM_SETSHIELD, 0, TRUE);
    }
    void UpdateControls() override {
        bool ownAccount = IsButtonChecked(kOwnAccountRadio);
        for (int id : kAccountControls)
            EnableControl(id, ownAccount);
        bool errorMail = IsButtonChecked(kErrorMailCheck);
        for (int id : kErrorMailControls)
            EnableControl(id, errorMail);
    }
    void OnCommand(WPARAM wParam, UINT notification) override {
        if (notification != BN_CLICKED)
            return;
        if (LOWORD(wParam) == kPermissionsButton)
            ShowServicePermissionsDialog(m_window, m_actions);
        else if (LOWORD(wParam) == kEmailSettingsButton)
            m_actions.ShowEmailSettings(m_window);
    }
    void OnHelp() override { OpenKnowledgeBaseArticle(kSettingsArticle); }
    bool ValidateOk() override {
        WriteSettingInt(L"Service", L"Delay",
                        static_cast<int>(SendToItem(kStartDelaySpin, UDM_GETPOS32, 0, 0)));
        if (!m_errorNotification.Save(*this, m_actions))
            return false;
        if (!IsButtonChecked(kOwnAccountRadio)) {
            if (m_account != kLocalSystemAccount)
                m_actions.SetServiceAccountElevated(kLocalSystemAccount, L"");
            return true;
        }
        return ApplyOwnAccount();
    }

private:
    bool Refuse(int controlId, const wchar_t* text) {
        ShowBalloonTip(controlId, text, TTI_WARNING, L"Service Account");
        return false;
    }
    bool ApplyOwnAccount() {
        wchar_t user[kSettingTextSize];
        wchar_t password[kSettingTextSize];
        GetControlTextTrimmed(kAccountUserEdit, user);
        GetControlText(kAccountPasswordEdit, password);
        if (!user[0])
            return Refuse(kAccountUserEdit, kNoUserName);
        bool sameAccount = QualifiedAccountName(user) == m_account;
        bool placeholder = wcscmp(password, kPasswordPlaceholder) == 0;
        if (placeholder)
            return sameAccount || Refuse(kAccountPasswordEdit, kNewPasswordNeeded);
        if (IsWindowsVistaOrLater() && !password[0])
            return Refuse(kAccountPasswordEdit, kEmptyPassword);
        if (!m_actions.SetServiceAccountElevated(user, password))
            return Refuse(kAccountUserEdit, kAccountNotSet);
        return true;
    }

    ServiceDialogActions& m_actions;
    ErrorNotificationGroup& m_errorNotification;
    std::wstring m_account;
};

} // namespace

bool ShowServiceSettingsDialog(HWND owner, ServiceDialogActions& actions,
                               ErrorNotificationGroup& errorNotification) {
    ServiceSettingsDialog dialog(actions, errorNotification);
    return RunResourceDialog(&dialog, owner, MAKEINTRESOURCEW(kServiceSettingsTemplate));
}

bool ShowServiceSettingsDialog(HWND owner) {
    static ErrorNotificationGroup errorNotification;
    return ShowServiceSettingsDialog(owner, SystemServiceDialogActions(), errorNotification);
}
