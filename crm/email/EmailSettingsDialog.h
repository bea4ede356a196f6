#pragma once
// The "Email Settings" dialog: how e-mail goes out (the mail client through MAPI, an SMTP
// relay, direct delivery), the relay's host and log-on, and the reply address. A changed
// SMTP configuration is tested on the server before it is stored; the stored password is
// never shown, only a placeholder that stands for it.

#include "quarn/net/SmtpClient.h"

#include <windows.h>

enum EmailSettingsControl {
    kEmailUseMapiId = 102,
    kEmailUseSmtpId = 105,
    kEmailHostId = 107,
    kEmailHostLabelId = 108,
    kEmailAuthId = 110,
    kEmailUserId = 112,
    kEmailUserLabelId = 113,
    kEmailPasswordId = 115,
    kEmailPasswordLabelId = 116,
    kEmailSslId = 118,
    kEmailSendDirectId = 120,
    kEmailReplyId = 122,
    kEmailReplyLabelId = 123,
};

// What the password box shows while the stored password stands unchanged.
constexpr wchar_t kUnchangedPasswordText[] = L"not-changed";

// True when the dialog was closed with OK (and its values stored).
bool ShowEmailSettingsDialog(HWND owner);

// The password in the protected store of section "Email"; false when it could not be stored.
bool SaveSmtpPassword(const wchar_t* password);

// The server test under the progress dialog "Email Send Test": 0 passed, 1 cancelled, 2 failed
// (the reason already shown).
LWaitResult RunEmailSendTestDialog(HWND owner, const SmtpTestRequest& request);
