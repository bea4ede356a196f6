#include "quarn/install/ComponentRecords.h"

#include "quarn/install/ComponentDownload.h"

#include <windows.h>

#include <cwchar>

namespace {

bool ReadPath(HKEY hive, const wchar_t* key, wchar_t* folder, size_t capacity) {
    DWORD bytes = DWORD(capacity * sizeof(wchar_t));
    DWORD type = 0;
    if (RegGetValueW(hive, key, L"Path", RRF_RT_REG_SZ, &type, folder, &bytes) != ERROR_SUCCESS)
        return false;
    DWORD attributes = GetFileAttributesW(folder);
    return folder[0] && attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

bool FindComponentFolder(const wchar_t* component, wchar_t* folder, size_t capacity) {
    if (capacity == 0)
        return false;
    folder[0] = L'\0';
    if (!IsPlainName(component))
        return false;
    wchar_t key[128];
    swprintf(key, 128, L"Software\\Vantor Software\\Components\\%ls", component);
    if (ReadPath(HKEY_CURRENT_USER, key, folder, capacity) ||
        ReadPath(HKEY_LOCAL_MACHINE, key, folder, capacity))
        return true;
    folder[0] = L'\0';
    return false;
}

bool FindOpenSslComponent(wchar_t* folder, size_t capacity) {
    return FindComponentFolder(kOpenSslComponent, folder, capacity);
}
