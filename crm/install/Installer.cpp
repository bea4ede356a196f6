#include "crm/install/Installer.h"

#include "crm/install/ConsoleUserStart.h"
#include "crm/install/InstallReport.h"
#include "crm/install/InstallThread.h"
#include "crm/install/SetupWizard.h"

#include "quarn/log/LLog.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/LComApartment.h"
#include "quarn/ui/frame/CommandUsage.h"

#include <windows.h>

namespace {

bool IsQuietRequested() {
    wchar_t value[8];
    return GetEnvironmentVariableW(L"LQUIET", value, 8) > 0;
}

void ForgetEarlierUse() {
    DeleteSetting(L"Software", L"SVar");
    DeleteUsageCounts();
    GrantUsersSettingsKeyAccess();
}

bool RunQuietInstall(InstallThread& thread) {
    if (!StartInstallThread(thread))
        return false;
    thread.WaitUntilEnded();
    return thread.Succeeded();
}

bool RunWizardInstall(InstallThread& thread) {
    if (!RunSetupWizard(thread))
        return false;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    thread.WaitUntilEnded();
    SetCursor(old);
    if (!thread.Succeeded())
        return false;
    if (!StartInstalledProgram()) {
        LogErrorPrintf(L"Install: the installed program could not be started");
        return false;
    }
    return true;
}

} // namespace

bool RunInstaller() {
    bool quiet = IsQuietRequested();
    SetInstallQuiet(quiet);
    ForgetEarlierUse();
    // The wizard and the suite links' removal use COM on this thread.
    LComApartment com;
    InstallRequest request;
    ReadInstallRequest(&request);
    InstallThread thread(request);
    return quiet ? RunQuietInstall(thread) : RunWizardInstall(thread);
}
