#include "quarn/net/LMailMessage.h"

#include "quarn/base/TextConvert.h"
#include "quarn/net/EmailAddress.h"
#include "quarn/net/MapiMail.h"
#include "quarn/system/ProcessGlobals.h"
#include "quarn/net/SmtpClient.h"
#include "quarn/settings/Settings.h"

namespace {

LMailClientDefaults* g_mailClientDefaults = nullptr;

const wchar_t kEmail[] = L"Email";

// Wipes a password buffer when it goes out of scope.
struct PasswordBuffer {
    wchar_t text[kSettingTextSize] = {};
    ~PasswordBuffer() { SecureZeroMemory(text, sizeof(text)); }
};

} // namespace

void SetMailClientDefaults(LMailClientDefaults* defaults) {
    g_mailClientDefaults = defaults;
}

void ApplyMailClientDefaults(LJobContext& job) {
    if (g_mailClientDefaults)
        g_mailClientDefaults->ApplyMailClientDefaults(job);
}

LMailMessage::LMailMessage(const wchar_t* attachmentPath, const wchar_t* to,
                           const wchar_t* subjectText, const wchar_t* bodyText) {
    recipients.Assign(to ? to : L"");
    subject.Assign(subjectText ? subjectText : L"");
    body.Assign(bodyText ? bodyText : L"");
    if (attachmentPath && attachmentPath[0]) {
        CopyStringW(attachmentPath, attachmentSlot, MAX_PATH);
        attachments = &m_slotPointer;
        attachmentCount = 1;
    }
    ReadSetting(kEmail, L"ReplyToEmail", L"", sender);
}

LWaitResult LMailMessage::Send(LJobContext& job) {
    ApplyMailClientDefaults(job);
    if (!sender[0])
        ReadSetting(kEmail, L"ReplyToEmail", L"", sender);
    LString line(L"To: ");
    line.AppendString(recipients);
    job.SetStatus(line.Text(), 0);
    job.SetStatus(L"Preparing message", 1);
    // The service has no desktop session for a mail client: it always speaks SMTP.
    if (!smtpOnly && !IsServiceMode() && ReadSettingBool(kEmail, L"UseMAPI", true)) {
        int sent = 0;
        LWaitResult result = SendViaMapi(job, recipients.Text(), subject.Text(), body.Text(),
                                         attachments, attachmentCount, &sent);
        // SMTP only when the mail client sent nothing: a resend would reach some twice.
        if (result == kWaitDone || result == kWaitCancelled || sent > 0)
            return result;
    }
    wchar_t relayHost[kSettingTextSize] = {};
    wchar_t userName[kSettingTextSize] = {};
    PasswordBuffer password;
    SmtpRequest request;
    if (ReadSettingBool(kEmail, L"UseSMTPHost", true)) {
        ReadSetting(kEmail, L"MailSMTPHost", L"", relayHost);
        if (ReadSettingBool(kEmail, L"SMTPAuthOn", false)) {
            ReadSetting(kEmail, L"SMTPUserName", L"", userName);
            LoadSmtpPassword(password.text);
        }
        request.useTls = ReadSettingBool(kEmail, L"UseSSL", false);
    }
    request.recipients = recipients.Text();
    request.sender = sender;
    request.subject = subject.Text();
    request.body = body.Text();
    request.smtpOnly = smtpOnly;
    request.attachments = attachments;
    request.attachmentCount = attachmentCount;
    request.relayHost = relayHost;
    request.userName = userName;
    request.password = password.text;
    request.fallBackToDirect = ReadSettingBool(kEmail, L"SendDirect", true);
    return SendMailSmtp(job, request);
}

LWaitResult SendFaxViaGateway(LJobContext& job, const wchar_t* faxNumber, const wchar_t* pdfPath) {
    job.SetStatus(L"Sending Fax...", 0);
    job.SetStatus(faxNumber, 1);
    wchar_t gateway[kSettingTextSize];
    ReadSetting(L"Fax", L"Gateway", L"", gateway);
    if (!gateway[0]) {
        job.ShowError(L"Fax gateway server has not been set.");
        return kWaitFailed;
    }
    LString number;
    CleanFaxNumber(faxNumber, number);
    LString address(number.Text());
    address.AppendChar(L'@');
    address.Append(gateway);
    LMailMessage message(pdfPath, address.Text(), L"Corvane Customer Database AutoFax",
                         L"Automated fax by: Corvane Customer Database");
    message.smtpOnly = false;
    return message.Send(job);
}
