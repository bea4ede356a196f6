#pragma once
// "Service Permissions" (template 49): which local users may use the background service.

#include "crm/service/ServiceDialogActions.h"

constexpr int kServicePermissionsTemplate = 49;
constexpr int kAccessAdministratorsRadio = 104;
constexpr int kAccessAllUsersRadio = 105;
constexpr int kAccessSelectedRadio = 106;
constexpr int kAccessUserList = 107;

// True when the user applied the choice.
bool ShowServicePermissionsDialog(HWND owner, ServiceDialogActions& actions);
