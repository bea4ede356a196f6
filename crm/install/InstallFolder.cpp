// ChooseInstallFolder: the machine-wide folder when this user may write there, else the
// per-user one; the answer is kept for the process (the extraction thread and the uninstaller
// read it after the GUI thread chose it).

#include "crm/install/InstallFolderSystem.h"
#include "crm/install/InstallReport.h"
#include "crm/install/InstallerSteps.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/LPaths.h"
#include "quarn/settings/Settings.h"

#include <cwchar>
#include <initializer_list>

namespace {

const wchar_t kAdminInstalledText[] =
    L"Corvane was previously installed on this computer by an Administrator. If you need to "
    L"update or reinstall, ask the Administrator to log in and run the setup file.";

enum class Choice { Unknown, Chosen, Refused };
Choice g_choice = Choice::Unknown;
wchar_t g_folder[kPathSize];

// folder + "\" + name into out; false when it does not fit.
bool Join(wchar_t* out, const wchar_t* folder, const wchar_t* name) {
    return FormatStringW(out, static_cast<int>(kPathSize), L"%s\\%s", folder, name) <
           static_cast<int>(kPathSize) - 1;
}

bool CreatedOrThere(DWORD error) {
    return error == ERROR_SUCCESS || error == ERROR_ALREADY_EXISTS;
}

// The folder accepts a new sub-folder: "testfolder" is made and removed again.
DWORD ProbeWritable(LInstallFolderSystem& system, const wchar_t* folder) {
    wchar_t probe[kPathSize];
    if (!Join(probe, folder, L"testfolder"))
        return ERROR_FILENAME_EXCED_RANGE;
    DWORD error = system.CreateFolder(probe);
    if (error == ERROR_ALREADY_EXISTS) {
        // Left by an install that ended early: only a fresh one proves the right to write.
        system.RemoveFolder(probe);
        error = system.CreateFolder(probe);
    }
    if (error == ERROR_SUCCESS)
        system.RemoveFolder(probe);
    return error;
}

// "<application data>\Vantor Software\Program Files\Corvane", each level made in turn.
bool MakePerUserFolder(LInstallFolderSystem& system, wchar_t* out, bool create) {
    wchar_t folder[kPathSize];
    if (!system.GetAppDataFolder(folder, kPathSize))
        return false;
    if (create && !CreatedOrThere(system.CreateFolder(folder)))
        return false;
    for (const wchar_t* level : {L"Vantor Software", L"Program Files", L"Corvane"}) {
        if (!Join(folder, folder, level))
            return false;
        if (create && !CreatedOrThere(system.CreateFolder(folder)))
            return false;
    }
    CopyStringW(folder, out, kPathSize);
    return true;
}

Choice Choose(wchar_t* out) {
    LInstallFolderSystem& system = InstallFolderSystem();
    wchar_t programFiles[kPathSize], vendor[kPathSize], candidate[kPathSize];
    if (!system.GetProgramFilesFolder(programFiles, kPathSize) ||
        !Join(vendor, programFiles, L"Vantor Software") || !Join(candidate, vendor, L"Corvane"))
        return Choice::Refused;
    DeleteMachineSetting(L"Settings", L"InstalledByAdmin");
    DeleteUserSetting(L"Settings", L"InstalledByAdmin");
    system.CreateFolder(vendor);
    system.CreateFolder(candidate);
    DWORD error = ProbeWritable(system, candidate);
    if (error == ERROR_SUCCESS) {
        WriteMachineSetting(L"Settings", L"InstalledByAdmin", L"1");
        wchar_t perUser[kPathSize];
        if (MakePerUserFolder(system, perUser, false) && system.FolderExists(perUser))
            CopyUserSettingsToMachine();
        DeleteUserSetting(L"Settings", L"UserSpecific");
        RereadUserSpecificSettings();
        CopyStringW(candidate, out, kPathSize);
        return Choice::Chosen;
    }
    if (system.FolderExists(candidate)) {
        ReportInstallError(kAdminInstalledText, kInstallErrorCaption, InstallBoxKind::ErrorBox);
        return Choice::Refused;
    }
    if (error == ERROR_PATH_NOT_FOUND || error == ERROR_ACCESS_DENIED) {
        if (!MakePerUserFolder(system, out, true)) {
            ReportInstallError(L"The folder for this user's installation cannot be created.",
                               kInstallErrorCaption, InstallBoxKind::ErrorBox);
            return Choice::Refused;
        }
        WriteUserSetting(L"Settings", L"UserSpecific", L"1");
        RereadUserSpecificSettings();
        return Choice::Chosen;
    }
    DeleteUserSetting(L"Settings", L"UserSpecific");
    RereadUserSpecificSettings();
    CopyStringW(candidate, out, kPathSize);
    return Choice::Chosen;
}

} // namespace

bool ChooseInstallFolder(wchar_t* path, size_t capacity) {
    if (g_choice == Choice::Unknown)
        g_choice = Choose(g_folder);
    if (g_choice != Choice::Chosen || wcslen(g_folder) >= capacity) {
        if (capacity)
            path[0] = L'\0';
        return false;
    }
    wcscpy(path, g_folder);
    return true;
}

void ForgetInstallFolderChoice() {
    g_choice = Choice::Unknown;
    g_folder[0] = L'\0';
}

bool GetInstalledExePath(wchar_t* path, size_t capacity) {
    wchar_t folder[kPathSize];
    if (!ChooseInstallFolder(folder, kPathSize))
        return false;
    return FormatStringW(path, static_cast<int>(capacity), L"%s\\corvane.exe", folder) <
           static_cast<int>(capacity) - 1;
}
