#pragma once
// The background service's registration with the Service Control Manager: install, remove,
// start type, start, stop and status. The service is the program itself started with
// "-service"; its name is "CorvaneService".

#include "quarn/system/InstanceWindow.h"

extern const wchar_t kServiceName[];

// Creates the service (or, when it exists, updates its path and display name), sets its
// description, failure actions and the Authenticated Users entry of its access list, and
// records Service\Enabled, StartType, StartTypeText and Installed. False when the manager
// cannot be opened or no service could be created or opened.
bool InstallBackgroundService(const wchar_t* exePath);
// Deletes the service, waiting while it is marked for deletion (200 times 25 ms, and 5 s in
// all, at most); deletes Service\Account and clears Service\Installed. False only when the manager cannot be
// opened.
bool RemoveBackgroundService();
// Start type automatic (2) or on demand (3), recorded as by InstallBackgroundService.
bool SetServiceStartType(bool automatic);
// Starts the service with "-manual" (it then skips its start delay) and waits while it is
// start-pending (100 times 100 ms at most). True only when the service runs, started now or
// already running; wrong logon details and a disabled service are logged.
bool StartBackgroundService();
bool IsBackgroundServiceRunning();
// Asks the manager to stop the service without waiting; false only when the manager cannot be
// opened.
bool SendServiceStop();
// Asks the service to stop and reads its status every 50 ms until it reports stopped, for at
// most 30 seconds. False when the manager or the service cannot be opened, or when it did not
// stop in that time.
bool StopBackgroundService();

// The text of a start type: "Boot Start", "System Start", "Auto Start", "Demand Start", else
// "Disabled".
const wchar_t* ServiceStartTypeText(unsigned startType);

// Stops the installed service for CloseRunningInstances (the installer and the uninstaller
// close the running copies first); true when it was not stopped before.
class LInstalledServiceStopper : public LBackgroundServiceStopper {
public:
    bool StopBackgroundService() override;
};
