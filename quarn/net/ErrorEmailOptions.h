#pragma once
// The apply step of the Service Settings dialog's error-notification box: the check box
// "Send error notifications by email", the recipient and the two spin controls.

// The box's controls as the apply step needs them; the dialog implements it.
class LErrorEmailControls {
public:
    virtual ~LErrorEmailControls() = default;
    virtual bool IsSendErrorsChecked() = 0;    // control 115
    virtual void GetAddress(wchar_t* out) = 0; // control 116, 260 characters
    virtual int GetDelayAfterError() = 0;      // spin control 119, seconds
    virtual int GetDelayAfterSending() = 0;    // spin control 122, minutes
    virtual void ShowAddressBalloon(const wchar_t* text) = 0;
    // Opens the e-mail settings dialog; false when it was cancelled.
    virtual bool OpenEmailSettings() = 0;
};

// Stores the box's values; false (nothing stored) when the address is refused or the e-mail
// settings, never viewed yet, were cancelled.
bool SaveErrorEmailOptions(LErrorEmailControls& controls);
