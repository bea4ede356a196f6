#include "quarn/net/ErrorEmailOptions.h"

#include "quarn/net/EmailAddress.h"
#include "quarn/net/ErrorMailer.h"
#include "quarn/settings/Settings.h"

bool SaveErrorEmailOptions(LErrorEmailControls& controls) {
    if (!controls.IsSendErrorsChecked()) {
        SetErrorEmailOn(false);
        return true;
    }
    wchar_t address[260] = {};
    controls.GetAddress(address);
    if (!IsValidEmailAddress(address)) {
        controls.ShowAddressBalloon(L"Email address is not valid.");
        return false;
    }
    if (!ReadSettingBool(L"Email", L"SetViewed", false) && !controls.OpenEmailSettings())
        return false;
    SetErrorEmailOn(true);
    WriteSetting(kErrorEmailSection, L"Email", address);
    WriteSettingInt(kErrorEmailSection, L"DelayAfterError", controls.GetDelayAfterError());
    WriteSettingInt(kErrorEmailSection, L"DelayAfterSending", controls.GetDelayAfterSending());
    return true;
}
