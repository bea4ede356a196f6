// Runs the e-mail settings dialog from a folder without the TLS library, as a machine without
// the OpenSSL component would: email_dialog_probe <registry sandbox> <relay host>. Checks the
// secure-connection box, presses OK and expects the box "SSL/TLS has been disabled", the box
// cleared and the dialog still open. Exits 0 when all of that happened, else the number of the
// first step that went wrong.
#include "crm/email/EmailSettingsDialog.h"
#include "quarn/settings/Settings.h"
#include "support/HelperArgs.h"
#include "support/RegistrySandbox.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

int main() {
    HelperArgs args;
    if (args.argc < 3 || !RegistrySandbox::AttachToExisting(args.argv[1]))
        return 2;
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    WriteSetting(L"Email", L"DefaultsSet", L"1");
    WriteSetting(L"Email", L"UseMAPI", L"0");
    WriteSetting(L"Email", L"UseSMTPHost", L"1");
    WriteSetting(L"Email", L"MailSMTPHost", args.argv[2]);
    WriteSetting(L"Email", L"ReplyToEmail", L"office@corvane.example");

    int failedStep = 3; // the dialog never showed
    bool warned = false;
    WhenWindowShows(L"SSL/TLS has been disabled", [&](HWND box) {
        warned = true;
        ClickButton(ButtonsOf(box).at(0));
    });
    WhenWindowShows(L"Email Settings", [&](HWND dialog) {
        SendDlgItemMessageW(dialog, kEmailSslId, BM_SETCHECK, BST_CHECKED, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        bool cleared = SendDlgItemMessageW(dialog, kEmailSslId, BM_GETCHECK, 0, 0) == BST_UNCHECKED;
        bool open = IsWindow(dialog) && IsWindowVisible(dialog);
        failedStep = !warned ? 4 : !cleared ? 5 : !open ? 6 : 0;
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    bool confirmed = ShowEmailSettingsDialog(nullptr);
    if (confirmed)
        return 7;
    if (failedStep == 0 && ReadSettingBool(L"Email", L"UseSSL", false))
        return 8;
    return failedStep;
}
