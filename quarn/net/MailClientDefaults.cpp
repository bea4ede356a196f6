#include "quarn/net/MailClientDefaults.h"

#include "quarn/net/MailClientAccount.h"
#include "quarn/net/SmtpClient.h"
#include "quarn/settings/Settings.h"

void MailClientDefaults::ApplyMailClientDefaults(LJobContext& job) {
    if (ReadSettingBool(L"Email", L"DefaultsSet", false))
        return;
    WriteSettingBool(L"Email", L"DefaultsSet", true);
    wchar_t server[260], address[260];
    if (!GetDefaultMailClientAccount(server, address))
        return;
    WriteSetting(L"Email", L"MailSMTPHost", server);
    WriteSetting(L"Email", L"ReplyToEmail", address);
    SmtpTestRequest request;
    request.host = server;
    WriteSettingBool(L"Email", L"UseSMTPHost", TestSmtpSettings(job, request) == kWaitDone);
}

MailClientDefaults& GetMailClientDefaults() {
    static MailClientDefaults defaults;
    return defaults;
}
