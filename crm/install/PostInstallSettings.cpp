#include "crm/install/PostInstallSettings.h"

#include "crm/install/InstallRequest.h"
#include "crm/install/InstallerSteps.h"
#include "crm/install/SetupFileRecord.h"

#include "quarn/base/TextConvert.h"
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

namespace {

// The file title (no folder, no extension), lower-cased.
void LowerFileTitle(const wchar_t* path, wchar_t* out) {
    GetFileBaseName(path, out);
    for (wchar_t* c = out; *c; ++c)
        *c = static_cast<wchar_t>(towlower(*c));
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
