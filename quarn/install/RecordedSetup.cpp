#include "quarn/install/RecordedSetup.h"

#include "quarn/files/FileIO.h"
#include "quarn/files/LPaths.h"
#include "quarn/settings/Settings.h"

#include <cwchar>

const wchar_t kRepairSetupValue[] = L"Installer";
const wchar_t kRollbackSetupValue[] = L"PreviousInstaller";

bool GetRecordedSetupFile(const wchar_t* valueName, const wchar_t* installFolder, wchar_t* out) {
    out[0] = 0;
    wchar_t recorded[kSettingTextSize];
    if (!installFolder[0] || !ReadMachineSetting(L"Software", valueName, L"", recorded) ||
        !IsLocalDrivePath(recorded))
        return false;
    wchar_t full[kPathSize];
    DWORD length = GetFullPathNameW(recorded, kPathSize, full, nullptr);
    if (length == 0 || length >= kPathSize)
        return false;
    wchar_t folder[kPathSize];
    GetDirectoryPart(folder, full);
    if (_wcsicmp(folder, installFolder) != 0 || !FileExists(full) || IsDirectory(full))
        return false;
    wcscpy(out, full);
    return true;
}

bool StartRecordedSetup(const wchar_t* valueName, const wchar_t* installFolder,
                        LTrustedSetupPart& trustedSetup) {
    wchar_t setup[kPathSize];
    if (!GetRecordedSetupFile(valueName, installFolder, setup))
        return false;
    return trustedSetup.StartTrustedSetupFile(setup, L"", false, nullptr);
}
