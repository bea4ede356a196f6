#include "crm/install/UninstallerCopy.h"

#include "quarn/files/FileIO.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/LPaths.h"
#include "quarn/files/ProgramFolder.h"
#include "quarn/log/LLog.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/system/WindowsVersion.h"

#include <shellapi.h>

namespace {

bool StartCopy(const wchar_t* verb, const wchar_t* exe, const wchar_t* folder,
               const wchar_t* parameters) {
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC;
    info.lpVerb = verb;
    info.lpFile = exe;
    info.lpParameters = parameters;
    info.lpDirectory = folder;
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}

} // namespace

bool GetUninstallerCopyPaths(wchar_t* folder, wchar_t* exe) {
    wchar_t temp[kPathSize];
    DWORD length = GetTempPathW(kPathSize, temp);
    if (length == 0 || length >= kPathSize)
        return false;
    JoinFolderName(folder, temp, L"vantoruninst");
    JoinFolderName(exe, folder, L"uninst.exe");
    return true;
}

bool RunUninstallerCopy(bool quiet) {
    wchar_t folder[kPathSize];
    wchar_t copy[kPathSize];
    wchar_t self[kPathSize];
    DWORD length = GetModuleFileNameW(nullptr, self, kPathSize);
    if (!GetUninstallerCopyPaths(folder, copy) || length == 0 || length >= kPathSize)
        return false;
    ForceDeleteFolderTree(folder);
    CreateDirectoryW(folder, nullptr);
    if (!CopyFileOverwrite(self, copy)) {
        LogErrorPrintf(L"The uninstaller could not be copied to %s (error %u)", copy,
                  unsigned(GetLastError()));
        return false;
    }
    const wchar_t* parameters = quiet ? L"-uninstall2 -quiet" : L"-uninstall2";
    wchar_t programFolder[kPathSize];
    bool elevate = IsWindowsVistaOrLater() && ProgramFolder(programFolder, kPathSize) &&
                   !IsFolderWritable(programFolder);
    if (elevate && StartCopy(L"runas", copy, folder, parameters))
        return true;
    if (StartCopy(L"open", copy, folder, parameters))
        return true;
    LogErrorPrintf(L"The uninstaller copy %s could not be started (error %u)", copy,
              unsigned(GetLastError()));
    return false;
}
