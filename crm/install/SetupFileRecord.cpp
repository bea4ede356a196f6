#include "crm/install/SetupFileRecord.h"

#include "quarn/files/FileRetry.h"
#include "quarn/files/LPaths.h"
#include "quarn/settings/Settings.h"

#include <cwchar>

const wchar_t kSetupCopyName[] = L"corvanesetup_v3.01.exe";

namespace {

bool EndsWith(const wchar_t* text, const wchar_t* end) {
    size_t length = wcslen(text), endLength = wcslen(end);
    return length >= endLength && _wcsicmp(text + length - endLength, end) == 0;
}

} // namespace

bool KeepSetupFile(const wchar_t* setupPath, const wchar_t* installFolder) {
    wchar_t kept[kPathSize];
    JoinPath(kept, installFolder, kSetupCopyName, L"");
    bool copied = _wcsicmp(setupPath, kept) == 0 || CopyFileRetry(1000, setupPath, kept);
    wchar_t old[kSettingTextSize];
    ReadMachineSetting(L"Software", L"Installer", L"", old);
    if (old[0] && _wcsicmp(old, kept) == 0)
        return copied;
    if (old[0]) {
        wchar_t previous[kSettingTextSize], title[kPathSize];
        ReadMachineSetting(L"Software", L"PreviousInstaller", L"", previous);
        GetFileBaseName(previous, title);
        if (previous[0] && EndsWith(title, L"_v3.01"))
            DeleteMachineSetting(L"Software", L"PreviousInstaller");
        else
            WriteMachineSetting(L"Software", L"PreviousInstaller", old);
    }
    WriteMachineSetting(L"Software", L"Installer", kept);
    return copied;
}

