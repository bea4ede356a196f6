#include "crm/backup/BackupPlaces.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/LPaths.h"

#include <cwchar>

namespace {

constexpr int kMostSameDayBackups = 999;

// The full path without trailing separators (a drive root keeps none either, so "C:" is a
// prefix of everything on C:).
bool FullPathOf(const wchar_t* path, wchar_t* out) {
    DWORD n = GetFullPathNameW(path, kPathSize, out, nullptr);
    if (n == 0 || n >= kPathSize)
        return false;
    while (n > 0 && (out[n - 1] == L'\\' || out[n - 1] == L'/'))
        out[--n] = 0;
    return true;
}

} // namespace

bool IsSameOrInsideFolder(const wchar_t* path, const wchar_t* folder) {
    wchar_t fullPath[kPathSize], fullFolder[kPathSize];
    if (!FullPathOf(path, fullPath) || !FullPathOf(folder, fullFolder))
        return false;
    size_t n = wcslen(fullFolder);
    if (_wcsnicmp(fullPath, fullFolder, n) != 0)
        return false;
    return fullPath[n] == 0 || fullPath[n] == L'\\' || fullPath[n] == L'/';
}

bool CreateDatedBackupFolder(const wchar_t* target, const SYSTEMTIME& date, wchar_t* out,
                             size_t capacity) {
    wchar_t base[64];
    FormatStringW(base, 64, L"Corvane-Backup-%.4d-%.2d-%.2d", date.wYear, date.wMonth, date.wDay);
    for (int copy = 1; copy <= kMostSameDayBackups; ++copy) {
        wchar_t name[80];
        if (copy == 1)
            CopyStringW(base, name, 80);
        else
            FormatStringW(name, 80, L"%s (%d)", base, copy);
        wchar_t path[kPathSize];
        JoinFolderName(path, target, name);
        if (CreateDirectoryW(path, nullptr)) {
            CopyStringW(path, out, capacity);
            return true;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}
