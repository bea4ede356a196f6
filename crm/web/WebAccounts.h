#pragma once
// Web accounts: one record per web user in the table "WebAccounts" of the primary business,
// named by the user's e-mail address in lower case. The password check with its lockout, the
// rights the pages enforce, the stored password form, and the reset that mails a new one.

#include "quarn/base/LString.h"

class LRecord;

// Fields of a WebAccounts record.
inline constexpr wchar_t kWebDisplayName[] = L"DisplayName";
inline constexpr wchar_t kWebPassword[] = L"Password";
// The hash of a mailed reset password, kept beside Password until it is first used to log on.
inline constexpr wchar_t kWebPendingPassword[] = L"PendingPassword";
inline constexpr wchar_t kWebEnabled[] = L"Enabled";
inline constexpr wchar_t kWebAdministrator[] = L"Administrator";
inline constexpr wchar_t kWebPrivilegies[] = L"Privilegies"; // spelled so in the records
inline constexpr wchar_t kWebProfiles[] = L"Profiles";
inline constexpr wchar_t kWebLastUsedProfiles[] = L"LastUsedProfiles";
inline constexpr wchar_t kWebLogonFailTime[] = L"LogonFailTime";
inline constexpr wchar_t kWebLogonFailures[] = L"LogonFailures";

enum WebPrivileges {
    kWebPrivilegeAdministrator = 1,
    kWebPrivilegeUser = 2,
    kWebPrivilegeViewer = 3
};

// Results of the password checks.
enum WebLogonResult {
    kWebLogonAccepted = 0,
    kWebLogonWrongPassword = 1,
    kWebLogonNoAccount = 2,
    kWebLogonLockedOut = 3,
};
// The lockout: the sixth failure within this many seconds of the previous one locks the
// account until this long after the last counted failure.
inline constexpr long long kWebLogonLockSeconds = 1200;
inline constexpr int kWebLogonMaxFailures = 5;
// The shortest password the desktop and the change-password page accept, and its message.
inline constexpr size_t kWebMinPasswordLength = 6;
inline constexpr wchar_t kShortPasswordText[] =
    L"Please enter the Account Password.\n\rThe password must have a minimum of 6 characters.";

// Lower-cases the text in place (account ids are e-mail addresses in lower case).
void LowerCaseText(LString& text);

// The WebAccounts folder of the primary business into out (260), created when missing.
wchar_t* GetWebAccountsFolder(wchar_t* out);
// Opens the account of the address (compared in lower case); false when there is none.
bool OpenWebAccount(const wchar_t* email, LRecord& account);
// "Enabled" is "1".
bool IsWebAccountEnabled(const LRecord& account);
bool IsWebAdministrator(const LRecord& account);
// "Privilegies" as 1 to 3; a missing or unknown value counts as User, as the desktop shows it.
int GetWebPrivileges(const LRecord& account);

// The seconds since 1970 the lockout counts with; tests move it (null restores the clock).
void SetWebLogonClock(long long (*now)());
long long WebLogonNow();

// Checks the entered password against the account and keeps the failure count; the caller
// releases (saves) the record. A plain stored password that matches is rewritten in the
// hashed form. The pending reset password is accepted too and then becomes the password (the
// old one stops working only now). An empty entry is always wrong.
int CheckWebPassword(LRecord& account, const wchar_t* password);
// Opens the account of the address and checks the password; kWebLogonNoAccount when missing.
int CheckWebLogon(const wchar_t* email, const wchar_t* password);
// Stores the password in the hashed form and drops a pending reset password; false when the
// hash could not be made.
bool SetWebPassword(LRecord& account, const wchar_t* password);

// Where the logon-details mail points the user: the public and the local-network address of
// the web server. The web-access settings attach the real one; without it both are the
// local-network address.
class LWebServerAddresses {
public:
    virtual ~LWebServerAddresses() = default;
    virtual void GetPublicUrl(LString& out) = 0;
    virtual void GetLocalUrl(LString& out) = 0;
};
void SetWebServerAddresses(LWebServerAddresses* addresses);
// "http://<first local address>:<port>/".
void GetLocalWebServerUrl(LString& out);

// A new password of 8 random letters stored (hashed) as the pending password beside the
// current one, the record saved and the logon-details mail queued once; false when the
// account is missing or nothing could be stored.
bool ResetWebPassword(const wchar_t* email);
// Queues the logon-details mail with the server addresses, the address and the password.
void SendLogonDetails(const LRecord& account, const wchar_t* password);
