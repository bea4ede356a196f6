#include "quarn/files/SpecialFolders.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/LPaths.h"

#include <shlobj.h>

namespace {

bool GetShellFolder(int csidl, wchar_t* out) {
    out[0] = 0;
    return SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, out));
}

LONG g_uniqueNameCounter = 0;

} // namespace

bool GetAppDataFolder(wchar_t* out) {
    return GetShellFolder(CSIDL_APPDATA | CSIDL_FLAG_CREATE, out);
}

bool GetUserDataFolder(wchar_t* out) {
    if (!GetAppDataFolder(out))
        return false;
    JoinFolderName(out, out, L"Vantor Software");
    MakeDirectory(out);
    JoinFolderName(out, out, L"Corvane");
    MakeDirectory(out);
    return true;
}

bool GetCommonProgramsFolder(wchar_t* out) {
    return GetShellFolder(CSIDL_COMMON_PROGRAMS, out);
}

bool GetUserProgramsFolder(wchar_t* out) {
    return GetShellFolder(CSIDL_PROGRAMS, out);
}

wchar_t* MakeUniqueFileName(const wchar_t* folder, wchar_t* out) {
    wchar_t pattern[64];
    FormatStringW(pattern, 64, L"%d-%d-%%d", static_cast<int>(GetCurrentProcessId()),
                  static_cast<int>(GetCurrentThreadId()));
    do {
        wchar_t name[64];
        FormatStringW(name, 64, pattern,
                      static_cast<int>(InterlockedIncrement(&g_uniqueNameCounter)));
        JoinPath(out, folder, name, L".tmp");
    } while (FileExists(out));
    return out;
}

wchar_t* MakeTempFilePath(wchar_t* out) {
    wchar_t folder[kPathSize];
    if (!GetTempPathW(kPathSize, folder))
        folder[0] = 0;
    return MakeUniqueFileName(folder, out);
}
