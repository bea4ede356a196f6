#include "crm/app/CorvaneEntry.h"

#include "quarn/base/WideText.h"
#include "quarn/files/LPaths.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/ProcessGlobals.h"
#include "quarn/system/RunningUnderWine.h"
#include "quarn/system/StartupLock.h"
#include "quarn/threads/LThreadBreadcrumbs.h"

#include <cwchar>

namespace {

bool IsArgument(int i, const wchar_t* text) {
    return i < g_argumentCount && CompareWide(g_arguments[i], text) == 0;
}

// Wine starts programs in the folder of the shell that started them.
void EnterProgramFolderUnderWine() {
    if (!IsRunningUnderWine() || g_argumentCount < 1)
        return;
    wchar_t folder[260];
    GetDirectoryPart(folder, g_arguments[0]);
    if (folder[0])
        SetCurrentDirectoryW(folder);
}

} // namespace

void MakeProcessDpiAware() {
    static HMODULE user32 = LoadLibraryW(L"user32.dll");
    if (!user32)
        return;
    using SetAwareFn = BOOL(WINAPI*)();
    auto setAware = reinterpret_cast<SetAwareFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDPIAware")));
    if (setAware)
        setAware();
}

int CorvaneEntry::Run(HINSTANCE instance, const wchar_t* commandLine) {
    RegisterThreadBreadcrumb("MAIN");
    g_instance = instance;
    if (!SplitProcessCommandLine(commandLine))
        return 0;
    EnterProgramFolderUnderWine();

    // An installation with arguments starts the operating-system and version checks afresh.
    if (g_argumentCount >= 3 && IsArgument(1, L"-installer")) {
        DeleteUserSetting(L"Settings", L"OSCheck");
        DeleteUserSetting(L"Settings", L"NewerVersion");
    }

    if (!m_handlers.CheckOperatingSystem())
        return 0;

    int exitCode = 0;
    if (RunFirstGroup(&exitCode))
        return exitCode;
    MakeProcessDpiAware();
    if (RunSecondGroup(&exitCode))
        return exitCode;
    return StartDesktop();
}

bool CorvaneEntry::RunFirstGroup(int* exitCode) {
    *exitCode = 0;
    if (g_argumentCount <= 1 || g_arguments[1][0] != L'-')
        return false;
    const wchar_t* arg = g_arguments[1];
    if (CompareWide(arg, L"-surveysched") == 0) {
        if (!m_handlers.RunScheduledSurvey())
            return true;
        // Go on as a start without the switch; nothing else of this group is tested.
        ShiftArguments();
        return false;
    }
    if (CompareWide(arg, L"-service") == 0) {
        AcquireStartupLock();
        SetServiceMode();
        m_handlers.RunServiceDispatcher();
        return true;
    }
    if (CompareWide(arg, L"-setaccount") == 0) {
        *exitCode = m_handlers.SetServiceAccount(ArgumentAt(2), ArgumentAt(3)) ? 1 : 0;
        return true;
    }
    if (CompareWide(arg, L"-setaccess") == 0) {
        m_handlers.ApplyServiceAccess();
        return true;
    }
    if (CompareWide(arg, L"-firewall") == 0) {
        *exitCode = m_handlers.OpenFirewall(ArgumentAt(2), ArgumentAt(3), ArgumentAt(4)) ? 0 : 1;
        return true;
    }
    if (g_argumentCount > 2 && CompareWide(arg, L"-setautorun") == 0) {
        m_handlers.ApplyAutorun(g_arguments[2]);
        return true;
    }
    if (CompareWide(arg, L"-extfind") == 0) {
        m_handlers.InstallFileTypeFinder();
        return true;
    }
    if (CompareWide(arg, L"-extsuite") == 0) {
        m_handlers.ShowSuiteCategory(ArgumentAt(2));
        return true;
    }
    if (CompareWideN(arg, L"-installrelated", 15) == 0) {
        m_handlers.InstallRelatedProgram(ArgumentAt(2));
        return true;
    }
    if (CompareWide(arg, L"-suite") == 0) {
        m_handlers.ShowSuite();
        return true;
    }
    if (CompareWide(arg, L"-installcomponent") == 0) {
        if (g_argumentCount == 4)
            m_handlers.InstallComponent(g_arguments[2],
                                        static_cast<int>(wcstol(g_arguments[3], nullptr, 10)));
        return true;
    }
    return false;
}

bool CorvaneEntry::RunSecondGroup(int* exitCode) {
    *exitCode = 0;
    if (g_argumentCount <= 1)
        return false;
    bool quiet = g_argumentCount >= 3 && IsArgument(2, L"-quiet");
    SetBackgroundServiceStopper(m_handlers.ServiceStopper());
    if (IsArgument(1, L"-uninstall")) {
        CloseRunningInstances(m_identity);
        m_handlers.RunUninstallerCopy(quiet);
        return true;
    }
    if (IsArgument(1, L"-uninstall2")) {
        m_handlers.UninstallProgram(quiet);
        return true;
    }
    if (IsArgument(1, L"-installer")) {
        CloseRunningInstances(m_identity);
        *exitCode = m_handlers.RunInstaller() ? 0 : 1;
        return true;
    }
    return false;
}

int CorvaneEntry::StartDesktop() {
    AcquireStartupLock();
    if (HWND running = FindInstanceWindow(m_identity)) {
        PostMessageW(running, kActivateInstanceMessage, 0, 0);
        ReleaseStartupLock();
        return 0;
    }
    m_handlers.GuiMain();
    return 0;
}
