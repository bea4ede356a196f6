#include "InstallTestSupport.h"

#include <cwchar>

namespace {

bool CopyOut(const std::wstring& folder, wchar_t* out, size_t capacity) {
    if (folder.size() >= capacity)
        return false;
    wcscpy(out, folder.c_str());
    return true;
}

} // namespace

bool TestFolderSystem::GetProgramFilesFolder(wchar_t* out, size_t capacity) {
    return CopyOut(m_programFiles, out, capacity);
}

bool TestFolderSystem::GetAppDataFolder(wchar_t* out, size_t capacity) {
    return CopyOut(m_appData, out, capacity);
}

DWORD TestFolderSystem::CreateFolder(const wchar_t* path) {
    std::wstring folder(path);
    if (failure != ERROR_SUCCESS && !failingFolder.empty() &&
        folder.compare(0, failingFolder.size(), failingFolder) == 0 &&
        (folder.size() == failingFolder.size() || folder[failingFolder.size()] == L'\\'))
        return failure;
    return LInstallFolderSystem::CreateFolder(path);
}
