#pragma once
// The hidden windows by which running copies of the desktop find each other: the instance
// window of the main frame, and the chain window of the installer's and uninstaller's choice
// dialogs. Both hold the handle of their main window in GWLP_USERDATA.

#include <windows.h>

// Asks the running instance to activate itself.
constexpr UINT kActivateInstanceMessage = 0x8068;
// Tells a window that it is about to be closed (sent before WM_CLOSE).
constexpr UINT kAboutToCloseMessage = 0x466;

struct LInstanceWindowIdentity {
    const wchar_t* windowClass;
    const wchar_t* chainClass;
    const wchar_t* title;
};

// "VantorSoftware_InstanceWindow" and "VantorSoftware_InstanceChain", titled "Corvane".
extern const LInstanceWindowIdentity kCorvaneInstance;
// "VantorSoftware_InstanceUninst": while the uninstaller's wizard runs, a hidden window of this
// class (titled "Corvane") tells other parts that an uninstall is under way.
extern const wchar_t kUninstallInstanceClass[];

HWND FindInstanceWindow(const LInstanceWindowIdentity& identity = kCorvaneInstance);

// Stops the installed background service; the program's entry attaches the installed-service
// stopper (LInstalledServiceStopper) before "-installer" and "-uninstall" close the running
// copies.
class LBackgroundServiceStopper {
public:
    virtual ~LBackgroundServiceStopper() = default;
    // True when the service was running.
    virtual bool StopBackgroundService() = 0;
};
void SetBackgroundServiceStopper(LBackgroundServiceStopper* stopper);

// Closes the running copies before an install or uninstall: up to 18 rounds of closing the
// instance window (or else the chain window) and its main window, 300 ms apart; then stops the
// background service, and waits 500 ms more when anything was closed. Always true.
bool CloseRunningInstances(const LInstanceWindowIdentity& identity = kCorvaneInstance);
