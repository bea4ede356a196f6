#pragma once
// The parts of the system the uninstaller changes besides files and settings: the background
// service, the run-at-logon values and the scheduled tasks. Tests put a recording one in its
// place so that the service of the shared test prefix stays.

class LAutorunSystem;
class LTaskScheduler;

class LUninstallSystem {
public:
    virtual ~LUninstallSystem() = default;
    // RemoveBackgroundService: false when the service manager could not be opened.
    virtual bool RemoveBackgroundService();
    virtual LAutorunSystem& Autorun();
    virtual LTaskScheduler& Scheduler();
};

LUninstallSystem& ProgramUninstallSystem();

// The all-users Run value (through the elevated copy when this user needs it), then the user's.
void RemoveRunAtLogonValues(LUninstallSystem& system);
