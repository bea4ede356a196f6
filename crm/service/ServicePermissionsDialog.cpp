#include "crm/service/ServicePermissionsDialog.h"

#include "quarn/install/ServiceAccess.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/ui/LWindow.h"

#include <commctrl.h>

#include <string>

namespace {

constexpr int kPermissionsArticle = 10213;

class ServicePermissionsDialog : public LWindow {
public:
    explicit ServicePermissionsDialog(ServiceDialogActions& actions) : m_actions(actions) {}

    void OnInitDialog() override {
        m_access = ReadSettingInt(L"Service", L"Access", kAccessAllUsers);
        wchar_t granted[kSettingTextSize];
        ReadSetting(L"Service", L"Granted", L"", granted);
        m_granted = granted;
        CheckRadioButton(m_window, kAccessAdministratorsRadio, kAccessSelectedRadio,
                         kAccessAdministratorsRadio + RadioIndex(m_access));
        FillUsers();
        SendToItem(IDOK, BCM_SETSHIELD, 0, TRUE);
    }
    void UpdateControls() override {
        EnableControl(kAccessUserList, IsButtonChecked(kAccessSelectedRadio));
    }
    void OnHelp() override { OpenKnowledgeBaseArticle(kPermissionsArticle); }
    bool ValidateOk() override {
        int access = SelectedAccess();
        std::wstring granted = access == kAccessSelectedUsers ? CheckedUsers() : m_granted;
        WriteSettingInt(L"Service", L"Access", access);
        if (access == kAccessSelectedUsers)
            WriteSetting(L"Service", L"Granted", granted.c_str());
        if (access != m_access || granted != m_granted)
            m_actions.RunSetAccessElevated();
        return true;
    }

private:
    static int RadioIndex(int access) {
        return access >= kAccessAdministratorsOnly && access <= kAccessSelectedUsers
                   ? access
                   : kAccessAllUsers;
    }
    int SelectedAccess() const {
        if (IsButtonChecked(kAccessAdministratorsRadio))
            return kAccessAdministratorsOnly;
        if (IsButtonChecked(kAccessSelectedRadio))
            return kAccessSelectedUsers;
        return kAccessAllUsers;
    }
    void FillUsers() {
        HWND list = Item(kAccessUserList);
        ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        RECT client;
        GetClientRect(list, &client);
        LVCOLUMNW column = {};
        column.mask = LVCF_WIDTH;
        column.cx = client.right - GetSystemMetrics(SM_CXVSCROLL);
        ListView_InsertColumn(list, 0, &column);
        int row = 0;
        for (const LLocalUser& user : m_actions.ListLocalUsers()) {
            if (user.administrator)
                continue;
            LVITEMW item = {};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            item.pszText = const_cast<LPWSTR>(user.name.c_str());
            ListView_InsertItem(list, &item);
            ListView_SetCheckState(list, row, IsNameGranted(m_granted, user.name));
            ++row;
        }
    }
    std::wstring CheckedUsers() const {
        HWND list = Item(kAccessUserList);
        std::wstring granted;
        int count = ListView_GetItemCount(list);
        for (int row = 0; row < count; ++row) {
            if (!ListView_GetCheckState(list, row))
                continue;
            wchar_t name[kSettingTextSize] = L"";
            ListView_GetItemText(list, row, 0, name, kSettingTextSize);
            granted += name;
            granted += L';';
        }
        return granted;
    }

    ServiceDialogActions& m_actions;
    int m_access = kAccessAllUsers;
    std::wstring m_granted;
};

} // namespace

bool ShowServicePermissionsDialog(HWND owner, ServiceDialogActions& actions) {
    ServicePermissionsDialog dialog(actions);
    return RunResourceDialog(&dialog, owner, MAKEINTRESOURCEW(kServicePermissionsTemplate));
}
