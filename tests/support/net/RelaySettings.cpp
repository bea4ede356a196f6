#include "tests/support/net/RelaySettings.h"

#include "quarn/net/ErrorMailer.h"
#include "quarn/settings/Settings.h"

void UseRelaySettings(const std::wstring& relay, bool sendDirect) {
    WriteSetting(L"Email", L"UseMAPI", L"0");
    WriteSetting(L"Email", L"UseSMTPHost", L"1");
    WriteSetting(L"Email", L"MailSMTPHost", relay.c_str());
    WriteSetting(L"Email", L"SMTPAuthOn", L"0");
    WriteSetting(L"Email", L"UseSSL", L"0");
    WriteSetting(L"Email", L"SendDirect", sendDirect ? L"1" : L"0");
    WriteSetting(L"Email", L"ReplyToEmail", L"office@corvane.example");
}

void UseErrorEmail(int delayAfterError) {
    SetErrorEmailOn(true);
    WriteSetting(kErrorEmailSection, L"Email", L"admin@example.org");
    WriteSettingInt(kErrorEmailSection, L"DelayAfterError", delayAfterError);
}
