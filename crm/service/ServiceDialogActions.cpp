#include "crm/service/ServiceDialogActions.h"

#include "crm/email/EmailSettingsDialog.h"
#include "quarn/install/ServiceAccess.h"
#include "quarn/install/ServiceAccount.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/frame/FrameParts.h"

std::vector<LLocalUser> ServiceDialogActions::ListLocalUsers() {
    return SystemServiceSecurity().ListLocalUsers();
}

bool ServiceDialogActions::RunSetAccessElevated() {
    return ::RunSetAccessElevated();
}

bool ServiceDialogActions::SetServiceAccountElevated(const wchar_t* account,
                                                     const wchar_t* password) {
    return ::SetServiceAccountElevated(account, password);
}

bool ServiceDialogActions::ShowEmailSettings(HWND owner) {
    return ShowEmailSettingsDialog(owner);
}

bool ServiceDialogActions::IsEmailSetUp() {
    return ReadSettingBool(L"Email", L"SetViewed", false);
}

ServiceDialogActions& SystemServiceDialogActions() {
    static ServiceDialogActions actions;
    return actions;
}
