#include "crm/install/InstallThread.h"

#include "crm/install/InstallFolderSystem.h"
#include "crm/install/InstallReport.h"
#include "crm/install/InstallerSteps.h"
#include "crm/install/PayloadExtraction.h"
#include "crm/install/PostInstallSettings.h"

#include "quarn/files/LFileFinder.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/SpecialFolders.h"
#include "quarn/install/InstallParts.h"
#include "quarn/log/LLog.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/LComApartment.h"
#include "quarn/system/WindowsVersion.h"

#include <cwchar>
#include <initializer_list>

namespace {

const wchar_t kNotAdministratorText[] =
    L"To install software you must be logged on as this computer's Administrator. If you are "
    L"not able to do this, ask your computer Administrator to log in and run the setup file "
    L"again.";

// An older suite launcher left numbered copies of its Start-menu link ("Vantor Suite (2).lnk").
bool IsNumberedSuiteLink(const wchar_t* name) {
    for (const wchar_t* prefix : {L"Vantor Software Suite", L"Vantor Suite"}) {
        size_t length = wcslen(prefix);
        if (_wcsnicmp(name, prefix, length) == 0 && wcschr(name + length, L'('))
            return true;
    }
    return false;
}

void DeleteNumberedSuiteLinks() {
    for (bool allUsers : {true, false}) {
        wchar_t folder[kPathSize], link[kPathSize];
        if (!(allUsers ? GetCommonProgramsFolder(folder) : GetUserProgramsFolder(folder)))
            continue;
        LFileFinder finder;
        for (bool more = finder.First(folder, L"*.lnk"); more; more = finder.Next()) {
            if (!finder.IsFolder() && IsNumberedSuiteLink(finder.Name()))
                DeleteFileRetry(kMoveBudgetMs, JoinPath(link, folder, finder.Name(), L""));
        }
    }
}

void PrepareProgramFolders(const wchar_t* installFolder) {
    wchar_t exe[kPathSize];
    JoinPath(exe, installFolder, L"corvane.exe", L"");
    DeleteSuiteDesktopShortcuts(exe);
    if (IsWindowsVersionAtLeast(6, 3))
        DeleteNumberedSuiteLinks();
    GetInstallParts().shell->RefreshExtensionHandlers();
}

} // namespace

InstallThread::InstallThread(const InstallRequest& request)
    : LThread("Install"), m_request(request), m_done(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

InstallThread::~InstallThread() {
    Stop();
}

bool InstallThread::HasEnded() const {
    return WaitForSingleObject(m_done.Get(), 0) == WAIT_OBJECT_0;
}

void InstallThread::WaitUntilEnded() {
    if (!IsStarted())
        return;
    RaiseToCallerPriority();
    WaitForSingleObject(m_done.Get(), INFINITE);
}

void InstallThread::Run() {
    GrantUsersSettingsKeyAccess();
    wchar_t folder[kPathSize];
    bool ok = ChooseInstallFolder(folder, kPathSize) &&
              ExtractPayload(m_request.payloadPath, folder, *this);
    if (ok) {
        WriteUserSetting(L"Settings", L"InstallerPath", folder);
        WriteMachineSetting(L"Settings", L"InstallerPath", folder);
        // The shortcuts are written through the shell's link object.
        LComApartment com;
        ok = ApplyPostInstallSettings(m_request, folder);
    }
    if (ok)
        LogPrintf(L"Install: Corvane installed in %s", folder);
    else
        LogErrorPrintf(L"Install: the installation was not completed");
    m_succeeded = ok;
    SetEvent(m_done.Get());
}

bool StartInstallThread(InstallThread& thread) {
    wchar_t folder[kPathSize];
    if (!ChooseInstallFolder(folder, kPathSize))
        return false;
    if (!InstallFolderSystem().FolderExists(folder)) {
        ReportInstallError(kNotAdministratorText, kInstallErrorCaption, InstallBoxKind::ErrorBox);
        return false;
    }
    PrepareProgramFolders(folder);
    if (!thread.Start(THREAD_PRIORITY_LOWEST)) {
        ReportInstallError(L"The installation could not be started.", kInstallErrorCaption,
                           InstallBoxKind::ErrorBox);
        return false;
    }
    return true;
}
