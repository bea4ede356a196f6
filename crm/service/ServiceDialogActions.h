#pragma once
// What the "Service Settings" and "Service Permissions" dialogs ask of the system: the local
// users, the elevated copies that change the account and the access, and the e-mail settings
// dialog. Tests put recording actions in their place.

#include "quarn/install/LServiceSecurity.h"

#include <windows.h>

#include <vector>

class ServiceDialogActions {
public:
    virtual ~ServiceDialogActions() = default;
    virtual std::vector<LLocalUser> ListLocalUsers();
    virtual bool RunSetAccessElevated();
    virtual bool SetServiceAccountElevated(const wchar_t* account, const wchar_t* password);
    // The e-mail settings dialog; true when the user confirmed it.
    virtual bool ShowEmailSettings(HWND owner);
    // E-mail was set up once (a relay or MAPI chosen).
    virtual bool IsEmailSetUp();
};

ServiceDialogActions& SystemServiceDialogActions();
