#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/PasswordPages.h"

#include "crm/web/PasswordResetLimits.h"
#include "crm/web/WebAccounts.h"
#include "quarn/net/EmailAddress.h"
#include "quarn/store/LRecord.h"
#include "quarn/web/LWebSession.h"
#include "quarn/web/WebPasswordHash.h"

#include <cwchar>

namespace {

constexpr int kOldPasswordControl = 101;
constexpr int kNewPasswordControl = 102;
constexpr int kRepeatPasswordControl = 103;
constexpr int kEmailControl = 101;

const WebNavLink kChangeLinks[] = {
    {L"main", L"Main", false},
    {L"logoff", L"Log Off", false},
    {L"help/password.html", L"Help", true},
};
const WebNavLink kLostLinks[] = {{L"help/password.html", L"Help", true}};

} // namespace

ChangePasswordPage::ChangePasswordPage(WebRequest& request) : LWebletFormPage(request) {
    SetAccess(WebPageAccess::Account);
    SetTitle(L"Change Password");
    SetNavLinks(kChangeLinks, 3);
    SetTopButtonRow(false);
    SetOkTarget(L"changepasswordchanged");
    SetCancelTarget(L"main");
}

void ChangePasswordPage::WriteBody() {
    WritePasswordBox(kOldPasswordControl, L"Old Password: ", 24);
    WritePasswordBox(kNewPasswordControl, L"New Password: ", 24);
    WritePasswordBox(kRepeatPasswordControl, L"Reenter New Password: ", 24);
}

bool ChangePasswordPage::Save() {
    LString oldPassword;
    LString newPassword;
    LString repeated;
    GetTrimmedValue(kOldPasswordControl, oldPassword);
    GetTrimmedValue(kNewPasswordControl, newPassword);
    GetTrimmedValue(kRepeatPasswordControl, repeated);
    if (newPassword.IsEmpty()) {
        ShowError(kNewPasswordControl, L"A blank password is not allowed. Please enter a password");
        return false;
    }
    if (newPassword.Length() < kWebMinPasswordLength) {
        ShowError(kNewPasswordControl, kShortPasswordText);
        return false;
    }
    if (wcscmp(newPassword.Text(), repeated.Text()) != 0) {
        ShowError(kRepeatPasswordControl, L"The reentered new password does not match the first "
                                          L"entry of the new password.");
        return false;
    }
    LRecord account;
    if (!OpenWebAccount(RequestSession(m_request)->Get(kSessionUserKey), account))
        return false;
    LString stored;
    account.GetLString(kWebPassword, stored);
    if (!StoredPasswordMatches(stored.Text(), oldPassword.Text())) {
        ShowError(kOldPasswordControl, L"Invalid password. Please try again.");
        return false;
    }
    return SetWebPassword(account, newPassword.Text()) && account.Flush();
}

ChangePasswordDonePage::ChangePasswordDonePage(WebRequest& request) : LWebletPage(request) {
    SetAccess(WebPageAccess::Account);
}

void ChangePasswordDonePage::WriteBody() {
    m_request.Printf(L"%s", L"<center>Your password has been changed.<p>Click <a "
                            L"href='main'>here</a> to return.</center>");
}

LostPasswordPage::LostPasswordPage(WebRequest& request) : LWebletFormPage(request) {
    SetTitle(L"Reset Password");
    SetNavLinks(kLostLinks, 1);
    SetTopButtonRow(false);
    SetOkTarget(L"lostpasswordsent");
    SetCancelTarget(L"logon");
}

void LostPasswordPage::WriteBody() {
    WriteTextLine(L"Please enter your email address. Your password will be reset and sent to you "
                  L"by email.");
    WriteTextBox(kEmailControl, L"Email: ");
}

bool LostPasswordPage::Save() {
    LString email;
    GetTrimmedValue(kEmailControl, email);
    LowerCaseText(email);
    if (email.IsEmpty()) {
        ShowError(kEmailControl, L"Please enter your email address.");
        return false;
    }
    if (!IsValidEmailAddressList(email.Text())) {
        ShowError(kEmailControl, L"This email address is invalid. Please try again.");
        return false;
    }
    LRecord account;
    if (!OpenWebAccount(email.Text(), account)) {
        ShowError(kEmailControl,
                  L"This user doesn't exist in the Corvane Customer Database System");
        return false;
    }
    account.Close();
    // Past a limit the answer is the same as for a reset, and nothing changes.
    if (TakePasswordReset(email.Text(), m_request.listenerValue, WebLogonNow()))
        ResetWebPassword(email.Text());
    return true;
}

void LostPasswordSentPage::WriteBody() {
    m_request.Printf(L"%s", L"<center>Your password has been reset and sent to your email "
                            L"address.<p>Click <a href=\"logon\">here</a> to log on when you "
                            L"receive your password.</center>");
}

void HandleChangePassword(WebRequest& request) {
    ChangePasswordPage page(request);
    page.Process();
}

void HandleChangePasswordDone(WebRequest& request) {
    ChangePasswordDonePage page(request);
    page.Render();
}

void HandleLostPassword(WebRequest& request) {
    LostPasswordPage page(request);
    page.Process();
}

void HandleLostPasswordSent(WebRequest& request) {
    LostPasswordSentPage page(request);
    page.Render();
}
