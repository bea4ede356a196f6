#pragma once
// The routing work the desktop runs for the user, each under a progress dialog: the routing
// test, the public address, the port test, the removal of the router's port mapping.

#include <windows.h>

#include <cstdint>
#include <functional>

class LJobContext;
class LString;

// Runs the job under a progress dialog with that title; the job's answer (kRoutingFailed
// when the dialog could not open).
int RunRoutingJob(HWND owner, const wchar_t* title, const std::function<int(LJobContext&)>& job);

// The routing test under "Run Routing Wizard": true when it reached the port. A run that did
// not finish (cancelled) is stored as the problem "Routing Wizard did not complete. ..."; a
// run that failed keeps the problem it found. A finished run counts as the service's first
// test (WebServer\AutoRouting), so its later starts only re-check.
bool RunRoutingWizardFromDesktop(HWND owner);

// Stores WebServer\PublicEnabled. Switched off, the router's port mapping, which has no lease
// time and would stay open, is removed and Routing\UpdateuPNP cleared.
void SetPublicAccessEnabled(HWND owner, bool enabled);
