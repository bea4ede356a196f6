#include "crm/service/ServiceSettingsDialog.h"

#include "quarn/net/ErrorEmailOptions.h"
#include "quarn/net/ErrorMailer.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/LWindow.h"

#include <commctrl.h>

namespace {

constexpr const wchar_t* kSection = kErrorEmailSection;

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

namespace {

// The group's controls as the shared apply step reads them.
class GroupControls : public LErrorEmailControls {
public:
    GroupControls(LWindow& dialog, ServiceDialogActions& actions)
        : m_dialog(dialog), m_actions(actions) {}
    bool IsSendErrorsChecked() override {
        return IsDlgButtonChecked(m_dialog.Handle(), kErrorMailCheck) == BST_CHECKED;
    }
    void GetAddress(wchar_t* out) override {
        m_dialog.GetControlTextTrimmed(kErrorMailAddressEdit, out);
    }
    int GetDelayAfterError() override { return SpinPosition(kErrorDelaySpin); }
    int GetDelayAfterSending() override { return SpinPosition(kErrorBlockoutSpin); }
    void ShowAddressBalloon(const wchar_t* text) override {
        m_dialog.ShowBalloonTip(kErrorMailAddressEdit, text, TTI_WARNING, L"Email Address");
    }
    bool OpenEmailSettings() override {
        return m_actions.IsEmailSetUp() || m_actions.ShowEmailSettings(m_dialog.Handle());
    }

private:
    int SpinPosition(int id) {
        return static_cast<int>(SendMessageW(m_dialog.Item(id), UDM_GETPOS32, 0, 0));
    }
    LWindow& m_dialog;
    ServiceDialogActions& m_actions;
};

} // namespace

bool ErrorNotificationGroup::Save(LWindow& dialog, ServiceDialogActions& actions) {
    GroupControls controls(dialog, actions);
    return SaveErrorEmailOptions(controls);
}
