#include "crm/install/PostInstallSettings.h"

#include "crm/install/InstallRequest.h"
#include "crm/install/InstallerSteps.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LPaths.h"
#include "quarn/install/BackgroundService.h"
#include "quarn/install/InstallParts.h"
#include "quarn/log/LLog.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/SystemHelpers.h"

#include <cwchar>
#include <cwctype>
#include <ctime>

const wchar_t kSetupCopyName[] = L"corvanesetup_v3.01.exe";

namespace {

// The file title (no folder, no extension), lower-cased.
void LowerFileTitle(const wchar_t* path, wchar_t* out) {
    wchar_t name[kPathSize];
    GetFileBaseName(GetFileNamePart(name, path), out);
    for (wchar_t* c = out; *c; ++c)
        *c = static_cast<wchar_t>(towlower(*c));
}

bool EndsWith(const wchar_t* text, const wchar_t* end) {
    size_t length = wcslen(text), endLength = wcslen(end);
    return length >= endLength && _wcsicmp(text + length - endLength, end) == 0;
}

bool Check(bool ok, const wchar_t* step) {
    if (!ok)
        LogErrorPrintf(L"Install: %s failed", step);
    return ok;
}

void WriteVersionSettings() {
    wchar_t oldVersion[kSettingTextSize];
    ReadSetting(L"Settings", L"CurrentVersion", L"", oldVersion);
    DeleteSetting(L"Software", L"ShowSurvey");
    DeleteSetting(L"Software", L"ShowSurveyNow");
    wchar_t now[32];
    FormatStringW(now, 32, L"%lld", static_cast<long long>(time(nullptr)));
    WriteSetting(L"Settings", L"InstallDate", now);
    if (ReadSettingInt(L"Settings", L"InstallDateFirst", 0) == 0)
        WriteSetting(L"Settings", L"InstallDateFirst", now);
    if (oldVersion[0] && wcscmp(oldVersion, kProgramVersion) != 0)
        WriteSetting(L"Settings", L"PreviousVersion", oldVersion);
    WriteSetting(L"Settings", L"CurrentVersion", kProgramVersion);
}

// The setup file is kept in the install folder for a repair; the machine remembers it and the
// one it replaced, for a rollback.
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

} // namespace

bool ApplyPostInstallSettings(const InstallRequest& request, const wchar_t* installFolder) {
    wchar_t exe[kPathSize], command[kPathSize + 16];
    JoinPath(exe, installFolder, L"corvane.exe", L"");
    bool ok = Check(CreateSuiteDesktopShortcut(exe), L"the suite desktop shortcut");
    ok = Check(CreateStartMenuShortcut(exe), L"the Start-menu shortcut") && ok;
    ok = Check(CreateDesktopShortcut(exe), L"the desktop shortcut") && ok;
    ok = Check(InstallBackgroundService(exe), L"registering the background service") && ok;
    if (request.setupPath[0]) {
        wchar_t title[kPathSize];
        LowerFileTitle(request.setupPath, title);
        WriteMachineSetting(L"Settings", L"InstallerName", title);
    }
    GetInstallParts().shell->IntegrateShellAfterInstall();
    WriteVersionSettings();
    if (request.setupPath[0])
        ok = Check(KeepSetupFile(request.setupPath, installFolder), L"keeping the setup file") &&
             ok;
    if (request.installedBy[0])
        WriteSetting(L"Software", L"InstalledBy", request.installedBy);
    else
        DeleteSetting(L"Software", L"InstalledBy");
    FormatStringW(command, kPathSize + 16, L"\"%s\" -uninstall", exe);
    ok = Check(WriteUninstallEntry(exe, command), L"the Add/Remove Programs entry") && ok;
    return ok;
}
