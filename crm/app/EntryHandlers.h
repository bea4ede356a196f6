#pragma once
#include "quarn/system/InstanceWindow.h"

// What each mode of the executable runs. The entry (CorvaneEntry) decides which handler runs
// with which arguments; the handlers themselves live with the code of their modes and are
// attached by overriding these operations. A handler that is not in this build logs
// "<switch> is not available in this build" and answers "not done".

class EntryHandlers {
public:
    virtual ~EntryHandlers() = default;

    // The operating-system gate before any mode: false ends the program (exit code 0).
    virtual bool CheckOperatingSystem() { return true; }

    // "-surveysched": true when the program should go on as if started without the switch.
    virtual bool RunScheduledSurvey();
    // "-service": runs the service control dispatcher until the service ends.
    virtual void RunServiceDispatcher();
    // "-setaccount": true when the service's log-on account was set.
    virtual bool SetServiceAccount(const wchar_t* account, const wchar_t* password);
    // "-setaccess"
    virtual void ApplyServiceAccess();
    // "-firewall" (ports, protocol, name): true when every port was opened (exit code 0).
    virtual bool OpenFirewall(const wchar_t* ports, const wchar_t* protocol, const wchar_t* name);
    // "-setautorun"
    virtual void ApplyAutorun(const wchar_t* setting);
    // "-extfind": reads the program to install from the argument list itself.
    virtual void InstallFileTypeFinder();
    // "-extsuite": the suite dialog with that category chosen ("" for none).
    virtual void ShowSuiteCategory(const wchar_t* category);
    // "-installrelated..."
    virtual void InstallRelatedProgram(const wchar_t* program);
    // "-suite": the suite dialog, modal.
    virtual void ShowSuite();
    // "-installcomponent"
    virtual void InstallComponent(const wchar_t* name, int number);
    // "-uninstall": starts the uninstaller copy.
    virtual void RunUninstallerCopy(bool quiet);
    // "-uninstall2": the uninstaller proper.
    virtual void UninstallProgram(bool quiet);
    // "-installer": true when the installation finished.
    virtual bool RunInstaller();
    // The desktop: start, main loop and teardown.
    virtual void GuiMain();
    // What stops the background service when "-installer" and "-uninstall" close the running
    // copies; null stops nothing.
    virtual LBackgroundServiceStopper* ServiceStopper() { return nullptr; }

protected:
    // Logs "<what> is not available in this build".
    static void LogNotAvailable(const wchar_t* what);
};
