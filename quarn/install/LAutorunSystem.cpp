#include "quarn/install/LAutorunSystem.h"

#include "quarn/base/TextConvert.h"
#include "quarn/install/BackgroundService.h"
#include "quarn/install/RunAtLogon.h"
#include "quarn/settings/Registry.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/ElevatedProcess.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/system/WindowsVersion.h"

bool LAutorunSystem::SetServiceStartType(bool automatic) {
    return ::SetServiceStartType(automatic);
}

bool LAutorunSystem::RunSetAutorunElevated(const wchar_t* argument) {
    wchar_t parameters[64];
    FormatStringW(parameters, 64, L"-setautorun %s", argument);
    return RunThisProgramElevated(parameters, LElevatedWait::kEnd);
}

bool LAutorunSystem::IsAdministrator() {
    return IsRunningAsAdmin();
}

bool LAutorunSystem::NeedsElevation() {
    return IsWindowsVistaOrLater() && !IsAdministrator() &&
           ReadSettingBool(L"Settings", L"InstalledByAdmin", false);
}

bool LAutorunSystem::ReadMachineRunValue(wchar_t* out, size_t capacity) {
    wchar_t text[kSettingTextSize];
    if (!ReadRegistryString(HKEY_LOCAL_MACHINE, kRunKeyPath, kRunValueName, L"", text))
        return false;
    CopyStringW(text, out, capacity);
    return true;
}

LAutorunSystem& SystemAutorun() {
    static LAutorunSystem system;
    return system;
}
