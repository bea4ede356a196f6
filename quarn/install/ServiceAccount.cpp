#include "quarn/install/ServiceAccount.h"

#include "quarn/install/PasswordChannel.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/ElevatedProcess.h"

const wchar_t kLocalSystemAccount[] = L".\\LocalSystem";

std::wstring QualifiedAccountName(const wchar_t* account) {
    std::wstring text = account ? account : L"";
    return text.find(L'\\') == std::wstring::npos ? L".\\" + text : text;
}

std::wstring LogonRightName(const std::wstring& qualified) {
    return qualified.compare(0, 2, L".\\") == 0 ? qualified.substr(2) : qualified;
}

bool SetServiceAccount(const wchar_t* account, const wchar_t* password,
                       LServiceSecurity& security) {
    std::wstring qualified = QualifiedAccountName(account);
    if (!security.ChangeServiceAccount(qualified.c_str(), password ? password : L""))
        return false;
    // LocalSystem holds the right already.
    if (qualified != kLocalSystemAccount)
        security.GrantServiceLogonRight(LogonRightName(qualified).c_str());
    WriteSetting(L"Service", L"Account", qualified.c_str());
    return true;
}

bool SetServiceAccountFromChannel(const wchar_t* account, const wchar_t* channelName,
                                  LServiceSecurity& security) {
    std::wstring password;
    if (!ReceivePassword(channelName, &password, kPasswordChannelWaitMs))
        return false;
    return SetServiceAccount(account, password.c_str(), security);
}

std::wstring FormatSetAccountParameters(const wchar_t* account, const std::wstring& channel) {
    return L"-setaccount \"" + std::wstring(account) + L"\" \"" + channel + L"\"";
}

std::wstring ReadServiceAccount() {
    wchar_t account[kSettingTextSize];
    ReadSetting(L"Service", L"Account", kLocalSystemAccount, account);
    return account;
}

bool SetServiceAccountElevated(const wchar_t* account, const wchar_t* password) {
    if (!ReadSettingBool(L"Service", L"Installed", false))
        return false;
    LPasswordChannel channel;
    if (!channel.Open())
        return false;
    LElevatedProcess copy;
    if (!copy.Start(FormatSetAccountParameters(account, channel.Name()).c_str()))
        return false;
    channel.Serve(copy.ProcessId(), password ? password : L"", kPasswordChannelWaitMs);
    copy.WaitForEnd(kElevatedWaitMs);
    std::wstring stored = ReadServiceAccount();
    std::wstring requested = account;
    if (requested.find(L'\\') == std::wstring::npos && stored.compare(0, 2, L".\\") == 0)
        stored = stored.substr(2);
    return stored == requested;
}
