#include "quarn/files/ProgramFolder.h"

#include <windows.h>

#include <cwchar>

bool ProgramFolder(wchar_t* folder, size_t capacity) {
    DWORD n = GetModuleFileNameW(nullptr, folder, DWORD(capacity));
    if (n == 0 || n >= capacity)
        return false;
    wchar_t* slash = wcsrchr(folder, L'\\');
    if (!slash)
        return false;
    *slash = 0;
    return true;
}
