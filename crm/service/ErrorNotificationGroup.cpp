#include "crm/service/ServiceSettingsDialog.h"

#include "quarn/net/EmailAddress.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/LWindow.h"

#include <commctrl.h>

namespace {

constexpr wchar_t kSection[] = L"EmailErrors";

struct SpinSetting {
    int spinId;
    const wchar_t* name;
    int defaultValue, low, high, step;
};
constexpr SpinSetting kSpins[] = {
    {kErrorDelaySpin, L"DelayAfterError", 20, 1, 1200, 1},
    {kErrorBlockoutSpin, L"DelayAfterSending", 360, 5, 2880, 5},
};

} // namespace

void ErrorNotificationGroup::Load(LWindow& dialog) {
    HWND window = dialog.Handle();
    CheckDlgButton(window, kErrorMailCheck,
                   ReadSettingBool(kSection, L"On", false) ? BST_CHECKED : BST_UNCHECKED);
    wchar_t address[kSettingTextSize];
    ReadSetting(kSection, L"Email", L"", address);
    dialog.SetControlText(kErrorMailAddressEdit, address);
    for (const SpinSetting& spin : kSpins) {
        HWND control = dialog.Item(spin.spinId);
        SendMessageW(control, UDM_SETRANGE32, spin.low, spin.high);
        // Faster after 3 and 5 seconds of holding an arrow.
        UDACCEL steps[] = {{0, static_cast<UINT>(spin.step)},
                           {3, static_cast<UINT>(spin.step * 10)},
                           {5, static_cast<UINT>(spin.step * 100)}};
        SendMessageW(control, UDM_SETACCEL, 3, reinterpret_cast<LPARAM>(steps));
        int value = ReadSettingInt(kSection, spin.name, spin.defaultValue);
        SendMessageW(control, UDM_SETPOS32, 0,
                     value < spin.low ? spin.low : (value > spin.high ? spin.high : value));
    }
}

bool ErrorNotificationGroup::Save(LWindow& dialog, ServiceDialogActions& actions) {
    HWND window = dialog.Handle();
    if (IsDlgButtonChecked(window, kErrorMailCheck) != BST_CHECKED) {
        WriteSettingBool(kSection, L"On", false);
        return true;
    }
    wchar_t address[kSettingTextSize];
    dialog.GetControlTextTrimmed(kErrorMailAddressEdit, address);
    if (!IsValidEmailAddress(address)) {
        dialog.ShowBalloonTip(kErrorMailAddressEdit, L"Email address is not valid.", TTI_WARNING,
                              L"Email Address");
        return false;
    }
    if (!actions.IsEmailSetUp() && !actions.ShowEmailSettings(window))
        return false;
    WriteSettingBool(kSection, L"On", true);
    WriteSetting(kSection, L"Email", address);
    for (const SpinSetting& spin : kSpins)
        WriteSettingInt(kSection, spin.name,
                        static_cast<int>(SendMessageW(dialog.Item(spin.spinId), UDM_GETPOS32, 0, 0)));
    return true;
}
