#include "quarn/install/MakerPrograms.h"

#include <windows.h>
#include <wchar.h>

namespace {

bool KeyExistsInEitherHive(const wchar_t* path) {
    const HKEY hives[] = {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};
    for (HKEY hive : hives) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(hive, path, 0, KEY_READ, &key) == ERROR_SUCCESS) {
            RegCloseKey(key);
            return true;
        }
    }
    return false;
}

bool ProgramKeyExists(const wchar_t* root, const wchar_t* program, const wchar_t* tail) {
    wchar_t path[512];
    if (swprintf(path, 512, L"Software\\%ls\\%ls%ls", root, program, tail) < 0)
        return false;
    return KeyExistsInEitherHive(path);
}

} // namespace

bool IsRelatedProgramInstalled(const wchar_t* program, bool currentRootOnly) {
    if (!program || !*program)
        return false;
    if (ProgramKeyExists(L"Vantor Software", program, L"\\Settings"))
        return true;
    return !currentRootOnly && ProgramKeyExists(L"Vantor Larkfield Sound", program, L"\\Settings");
}

bool IsMakerProgramInstalled(const wchar_t* program) {
    if (!program || !*program)
        return false;
    return ProgramKeyExists(L"Vantor Software", program, L"") ||
           ProgramKeyExists(L"Vantor Larkfield Sound", program, L"");
}
