#include "quarn/install/AutorunControls.h"

#include "quarn/install/RunAtLogon.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/LWindow.h"

#include <commctrl.h>

const wchar_t* const kAutorunModeTexts[kAutorunModeCount] = {
    L"Start when any user logs on.", L"Start when this user logs on only.",
    L"Start before logon. Show all users' tray.", L"Start before logon. Show this user only.",
    L"Start before logon. Do not show icon."};

namespace {

constexpr wchar_t kAutorunFailed[] =
    L"Corvane could not be installed to auto run. Auto run will now be disabled";
constexpr wchar_t kServiceFailed[] =
    L"Corvane could not be installed as a service. Auto run will now be disabled";
constexpr wchar_t kAdministratorNeeded[] =
    L"To fully install or deactivate Corvane as a service, Administrator Access is required. "
    L"Please log in or run as Administrator and try again.";
constexpr wchar_t kThisUserOnly[] =
    L"Corvane could not be set to start for all users. It will start when this user logs on.";

bool ServiceEnabled() {
    return ReadSettingBool(L"Service", L"Enabled", true);
}

bool Fail(LWindow& page, const wchar_t* text) {
    LoadAutorunControls(page);
    page.ShowBalloonTip(kAutorunModeId, text, TTI_WARNING, L"Run at logon");
    return false;
}

const wchar_t* FailureText(LAutorunSystem& system, const wchar_t* administratorText) {
    return system.IsAdministrator() ? administratorText : kAdministratorNeeded;
}

bool ApplyAllUsersValue(LWindow& page, LAutorunSystem& system) {
    if (HasMachineRunValue())
        return true;
    bool elevate = system.NeedsElevation();
    LRunValueWritten written = LRunValueWritten::kNone;
    if (!elevate || !system.RunSetAutorunElevated(L"X1")) {
        wchar_t exe[MAX_PATH] = L"";
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        written = WriteMachineRunValue(exe, system);
    }
    if (HasMachineRunValue() || (elevate && system.RunSetAutorunElevated(L"X1")))
        return true;
    // The program still starts at logon through the per-user value: say so rather than that
    // auto run is off.
    if (written == LRunValueWritten::kThisUserOnly)
        return Fail(page, kThisUserOnly);
    return Fail(page, FailureText(system, kAutorunFailed));
}

bool ClearAllUsersValue(LWindow& page, LAutorunSystem& system) {
    if (!HasMachineRunValue())
        return true;
    // Only the all-users value goes: the per-user value of modes 1 and 3 stays.
    if (RemoveMachineRunValue(system) ||
        (system.NeedsElevation() && system.RunSetAutorunElevated(L"X0")))
        return true;
    return Fail(page, FailureText(system, kAutorunFailed));
}

} // namespace

LAutorunWish AutorunWishFor(bool checked, int mode) {
    LAutorunWish wish;
    if (!checked)
        return wish;
    wish.serviceAutomatic = mode >= 2 && mode <= 4;
    wish.allUsersValue = mode == 0 || mode == 2;
    wish.userValue = mode == 1 || mode == 3;
    return wish;
}

void FillAutorunModes(LWindow& page) {
    HWND combo = page.Item(kAutorunModeId);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const wchar_t* text : kAutorunModeTexts)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void LoadAutorunControls(LWindow& page) {
    bool machine = HasMachineRunValue();
    bool user = HasUserRunValue();
    bool service = ServiceEnabled();
    int mode;
    if (!service)
        mode = user && !machine ? 1 : 0;
    else
        mode = machine ? 2 : (!user ? 4 : 3);
    CheckDlgButton(page.Handle(), kAutorunCheckId,
                   machine || user || service ? BST_CHECKED : BST_UNCHECKED);
    SendMessageW(page.Item(kAutorunModeId), CB_SETCURSEL, mode, 0);
}

bool ApplyAutorunControls(LWindow& page, LAutorunSystem& system) {
    bool checked = IsDlgButtonChecked(page.Handle(), kAutorunCheckId) == BST_CHECKED;
    int mode = static_cast<int>(SendMessageW(page.Item(kAutorunModeId), CB_GETCURSEL, 0, 0));
    LAutorunWish wish = AutorunWishFor(checked, mode);
    if (HasUserRunValue() != wish.userValue) {
        if (wish.userValue)
            WriteUserRunValue();
        else
            DeleteUserRunValue();
    }
    if (wish.serviceAutomatic == ServiceEnabled() ||
        system.SetServiceStartType(wish.serviceAutomatic))
        return wish.allUsersValue ? ApplyAllUsersValue(page, system)
                                  : ClearAllUsersValue(page, system);
    if (IsWindowsVistaOrLater()) {
        wchar_t argument[3] = {wish.serviceAutomatic ? L'1' : L'0',
                               wish.allUsersValue ? L'1' : L'0', 0};
        if (system.RunSetAutorunElevated(argument))
            return true;
    }
    return Fail(page, FailureText(system, kServiceFailed));
}
