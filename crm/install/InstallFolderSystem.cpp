#include "crm/install/InstallFolderSystem.h"

#include "quarn/files/FileIO.h"

#include <shlobj.h>

namespace {

bool GetShellFolderInto(int csidl, wchar_t* out, size_t capacity) {
    wchar_t folder[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return false;
    size_t length = wcslen(folder);
    if (length == 0 || length >= capacity)
        return false;
    wcscpy(out, folder);
    return true;
}

LInstallFolderSystem g_realSystem;
LInstallFolderSystem* g_system = &g_realSystem;

} // namespace

bool LInstallFolderSystem::GetProgramFilesFolder(wchar_t* out, size_t capacity) {
    return GetShellFolderInto(CSIDL_PROGRAM_FILES, out, capacity);
}

bool LInstallFolderSystem::GetAppDataFolder(wchar_t* out, size_t capacity) {
    return GetShellFolderInto(CSIDL_APPDATA, out, capacity);
}

DWORD LInstallFolderSystem::CreateFolder(const wchar_t* path) {
    return CreateDirectoryW(path, nullptr) ? ERROR_SUCCESS : GetLastError();
}

bool LInstallFolderSystem::RemoveFolder(const wchar_t* path) {
    return RemoveDirectoryW(path) != FALSE;
}

bool LInstallFolderSystem::FolderExists(const wchar_t* path) {
    return IsDirectory(path);
}

LInstallFolderSystem& InstallFolderSystem() {
    return *g_system;
}

void SetInstallFolderSystem(LInstallFolderSystem* system) {
    g_system = system ? system : &g_realSystem;
}
