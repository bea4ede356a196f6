#pragma once
// Who may use the background service (Service\Access): 0 administrators only, 1 every user
// with an account on this computer, 2 administrators and the standard users named in
// Service\Granted (each name followed by ';'). Applied by the elevated "-setaccess" copy to the
// service, the machine settings key, the service pipe and the data root.

#include "quarn/install/LServiceSecurity.h"

#include <string>

constexpr int kAccessAdministratorsOnly = 0;
constexpr int kAccessAllUsers = 1;
constexpr int kAccessSelectedUsers = 2;

// Whether the name is one of Service\Granted's "name;name;" list (case-insensitive).
bool IsNameGranted(const std::wstring& granted, const std::wstring& name);

// The "-setaccess" mode: merges one entry per local user (grant for administrators and, with
// access 2, the chosen users; revoke for everybody else) and the Authenticated Users entry
// (grant with access 1, else revoke) into each object's access list. False when one failed.
bool ApplyServiceAccess(LServiceSecurity& security);
// Starts "-setaccess" elevated when the service is installed and waits up to 20,000 ms for it
// to become idle; true when it started.
bool RunSetAccessElevated();
