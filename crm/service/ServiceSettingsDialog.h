#pragma once
// "Service Settings" (template 48, the options sheet's service button): the service's log-on
// account, its start delay, the permissions button and the error notification by e-mail.

#include "crm/service/ServiceDialogActions.h"

class LWindow;

constexpr int kServiceSettingsTemplate = 48;
constexpr int kLocalSystemRadio = 102;
constexpr int kOwnAccountRadio = 103;
constexpr int kAccountUserEdit = 105;
constexpr int kAccountPasswordEdit = 107;
constexpr int kStartDelayEdit = 110;
constexpr int kStartDelaySpin = 111;
constexpr int kPermissionsButton = 114;
constexpr int kErrorMailCheck = 115;
constexpr int kErrorMailAddressEdit = 116;
constexpr int kErrorDelaySpin = 119;
constexpr int kErrorBlockoutSpin = 122;
constexpr int kEmailSettingsButton = 124;
// What the password box shows while the stored password stays.
extern const wchar_t kPasswordPlaceholder[];

// The "Error Notification" group (section EmailErrors): loaded into and stored from the
// dialog's controls 115, 116, 119 and 122.
class ErrorNotificationGroup {
public:
    virtual ~ErrorNotificationGroup() = default;
    virtual void Load(LWindow& dialog);
    // False (after a balloon, or a cancelled e-mail settings dialog) keeps the dialog open.
    virtual bool Save(LWindow& dialog, ServiceDialogActions& actions);
};

// True when the user applied the settings.
bool ShowServiceSettingsDialog(HWND owner, ServiceDialogActions& actions,
                               ErrorNotificationGroup& errorNotification);
// The dialog as the options sheet's button 125 opens it: the system's actions and the stored
// error notification.
bool ShowServiceSettingsDialog(HWND owner);
