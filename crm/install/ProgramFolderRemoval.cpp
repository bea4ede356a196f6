#include "crm/install/ProgramFolderRemoval.h"

#include "quarn/base/WideText.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/LPaths.h"
#include "quarn/files/SpecialFolders.h"

#include <cwchar>

namespace {

// Removes the folder's parent, then its parent, ... (levels in all) while each is empty.
void RemoveEmptyParents(const wchar_t* folder, int levels) {
    wchar_t path[kPathSize];
    CopyWide(path, folder);
    for (int i = 0; i < levels; ++i) {
        GetDirectoryPart(path, path);
        if (!path[0] || !RemoveDirectoryW(path))
            return;
    }
}

// An empty folder goes too: computing the install folder creates it where it can.
void RemoveOneProgramFolder(const wchar_t* folder, int emptyParents) {
    if (IsRemovableProgramFolder(folder))
        ForceDeleteFolderTree(folder);
    else if (!folder[0] || !RemoveDirectoryW(folder))
        return;
    RemoveEmptyParents(folder, emptyParents);
}

} // namespace

void InstalledExePath(const wchar_t* folder, wchar_t* out) {
    JoinFolderName(out, folder, L"corvane.exe");
}

bool IsRemovableProgramFolder(const wchar_t* folder) {
    if (!folder || !IsLocalDrivePath(folder))
        return false;
    // The path as given must be the whole, plain path: no "..", ".", doubled or trailing
    // separators, nothing Windows would read as another folder.
    wchar_t full[kPathSize];
    DWORD length = GetFullPathNameW(folder, kPathSize, full, nullptr);
    if (length == 0 || length >= kPathSize || _wcsicmp(full, folder) != 0)
        return false;
    wchar_t root[kPathSize];
    GetDriveRoot(folder, root);
    if (_wcsicmp(root, folder) == 0 || folder[wcslen(folder) - 1] == L'\\')
        return false;
    wchar_t exe[kPathSize];
    InstalledExePath(folder, exe);
    return IsDirectory(folder) && FileExists(exe) && !IsDirectory(exe);
}

void RemoveProgramFolders(const wchar_t* installFolder) {
    wchar_t perUser[kPathSize];
    if (!GetAppDataFolder(perUser)) {
        RemoveOneProgramFolder(installFolder, 1);
        return;
    }
    JoinPath(perUser, perUser, L"Vantor Software\\Program Files\\Corvane", L"");
    bool installedPerUser = _wcsicmp(perUser, installFolder) == 0;
    RemoveOneProgramFolder(installFolder, installedPerUser ? 2 : 1);
    if (!installedPerUser)
        RemoveOneProgramFolder(perUser, 2);
}
