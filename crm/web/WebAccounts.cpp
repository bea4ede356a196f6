#include "quarn/net/NetAddress.h" // winsock2.h before windows.h

#include "crm/web/WebAccounts.h"

#include "crm/records/RecordFields.h"
#include "quarn/base/RandomText.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/DataRoot.h"
#include "quarn/net/LogonMailQueue.h"
#include "quarn/store/LRecord.h"
#include "quarn/web/WebPasswordHash.h"
#include "quarn/web/WebServerPort.h"

#include <ctime>
#include <cwchar>
#include <cwctype>

namespace {

long long (*g_clock)() = nullptr;
LWebServerAddresses* g_addresses = nullptr;

const wchar_t kLogonDetailsFormat[] =
    L"You have been issued logon details for Corvane Customer Database:\r\n\r\n"
    L"    Corvane Server: %s (over the Internet)\r\n"
    L"    Corvane Server: %s (on the local network)\r\n"
    L"    Email: %s\r\n"
    L"    Password: %s\r\n\r\n";

long long GetInt64Field(const LRecord& record, const wchar_t* name) {
    wchar_t text[260];
    record.GetString(text, name, L"0");
    return wcstoll(text, nullptr, 10);
}

void SetInt64Field(LRecord& record, const wchar_t* name, long long value) {
    wchar_t text[32];
    FormatStringW(text, 32, L"%I64d", value);
    record.SetString(name, text);
}

} // namespace

void LowerCaseText(LString& text) {
    if (wchar_t* p = text.Buffer())
        for (; *p; ++p)
            *p = static_cast<wchar_t>(towlower(*p));
}

wchar_t* GetWebAccountsFolder(wchar_t* out) {
    return LRecord::MakeTableFolder(out, DataRootFolder(), kWebAccountsTable);
}

bool OpenWebAccount(const wchar_t* email, LRecord& account) {
    if (!email || !*email)
        return false;
    LString id(email);
    LowerCaseText(id);
    wchar_t folder[260];
    GetWebAccountsFolder(folder);
    return account.OpenIfExists(id.Text(), folder);
}

bool IsWebAccountEnabled(const LRecord& account) {
    wchar_t value[260];
    return wcscmp(account.GetString(value, kWebEnabled, L""), L"1") == 0;
}

bool IsWebAdministrator(const LRecord& account) {
    wchar_t value[260];
    return wcscmp(account.GetString(value, kWebAdministrator, L""), L"1") == 0;
}

int GetWebPrivileges(const LRecord& account) {
    int privileges = account.GetInt(kWebPrivilegies, kWebPrivilegeUser);
    if (privileges < kWebPrivilegeAdministrator || privileges > kWebPrivilegeViewer)
        return kWebPrivilegeUser;
    return privileges;
}

void SetWebLogonClock(long long (*now)()) {
    g_clock = now;
}

long long WebLogonNow() {
    return g_clock ? g_clock() : static_cast<long long>(time(nullptr));
}

namespace {

bool StoreHashedPassword(LRecord& account, const wchar_t* field, const wchar_t* password) {
    LString stored;
    if (!MakeStoredPassword(password, stored))
        return false;
    account.SetString(field, stored.Text());
    return true;
}

// Records merge their fields on save, so the value is emptied rather than removed.
void DropPendingPassword(LRecord& account) {
    if (account.FindField(kWebPendingPassword))
        account.SetString(kWebPendingPassword, L"");
}

} // namespace

bool SetWebPassword(LRecord& account, const wchar_t* password) {
    if (!StoreHashedPassword(account, kWebPassword, password))
        return false;
    DropPendingPassword(account);
    return true;
}

int CheckWebPassword(LRecord& account, const wchar_t* password) {
    long long now = WebLogonNow();
    long long failTime = GetInt64Field(account, kWebLogonFailTime);
    int failures = account.GetInt(kWebLogonFailures, 0);
    bool recent = now - failTime < kWebLogonLockSeconds;
    if (recent && failures > kWebLogonMaxFailures)
        return kWebLogonLockedOut;
    LString stored, pending;
    account.GetLString(kWebPassword, stored);
    account.GetLString(kWebPendingPassword, pending);
    bool current = StoredPasswordMatches(stored.Text(), password);
    bool mailed = !current && !pending.IsEmpty() && StoredPasswordMatches(pending.Text(), password);
    if (current || mailed) {
        account.SetString(kWebLogonFailTime, L"0");
        account.SetString(kWebLogonFailures, L"0");
        if (mailed) {
            account.SetString(kWebPassword, pending.Text());
            DropPendingPassword(account);
        } else if (!IsStoredPasswordHash(stored.Text())) {
            StoreHashedPassword(account, kWebPassword, password);
        }
        return kWebLogonAccepted;
    }
    account.SetInt(kWebLogonFailures, recent ? failures + 1 : 1);
    SetInt64Field(account, kWebLogonFailTime, now);
    return kWebLogonWrongPassword;
}

int CheckWebLogon(const wchar_t* email, const wchar_t* password) {
    LRecord account;
    if (!OpenWebAccount(email, account))
        return kWebLogonNoAccount;
    return CheckWebPassword(account, password);
}

void SetWebServerAddresses(LWebServerAddresses* addresses) {
    g_addresses = addresses;
}

void GetLocalWebServerUrl(LString& out) {
    EnsureWinsock();
    uint8_t address[4];
    GetLocalIPv4Address(address);
    out.Clear();
    out.AppendFormatEscaped(L"http://%d.%d.%d.%d:%d/", address[0], address[1], address[2],
                            address[3], static_cast<int>(GetWebServerPort()));
}

void SendLogonDetails(const LRecord& account, const wchar_t* password) {
    LString publicUrl;
    LString localUrl;
    if (g_addresses) {
        g_addresses->GetPublicUrl(publicUrl);
        g_addresses->GetLocalUrl(localUrl);
    } else {
        GetLocalWebServerUrl(localUrl);
        publicUrl.Assign(localUrl.Text());
    }
    LString body;
    body.AppendFormatEscaped(kLogonDetailsFormat, publicUrl.Text(), localUrl.Text(), account.Id(),
                             password);
    QueueLogonDetailsEmail(account.Id(), account.Id(), body.Text());
}

bool ResetWebPassword(const wchar_t* email) {
    LRecord account;
    if (!OpenWebAccount(email, account))
        return false;
    wchar_t password[9];
    if (!MakeRandomLetters(password, 8) ||
        !StoreHashedPassword(account, kWebPendingPassword, password))
        return false;
    // Saved first: a mail must never carry a password that the record does not hold.
    if (!account.Flush())
        return false;
    SendLogonDetails(account, password);
    return true;
}
