#include "quarn/net/SmtpClient.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/FileRetry.h"
#include "quarn/net/EmailAddress.h"
#include "quarn/net/LConnection.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/net/MimeWriter.h"
#include "quarn/net/NetAddress.h"
#include "quarn/system/ProcessGlobals.h"

#include <windows.h>
#include <wininet.h>

#include <cstdio>
#include <initializer_list>
#include <cstring>
#include <cwchar>

namespace {

constexpr size_t kMaxReplyLine = 258;
constexpr int kRelayPort = 587;
constexpr int kPlainSmtpPort = 25;

struct SmtpReply {
    int code = 0;
    bool offersStartTls = false;
    wchar_t text[260] = {}; // after the first colon of the last line (else after the code)
};

void SetReplyText(const char* line, SmtpReply& reply) {
    const char* colon = strchr(line, ':');
    const char* text = colon ? colon + 1 : (strlen(line) > 4 ? line + 4 : "");
    while (*text == ' ')
        ++text;
    char clean[260];
    size_t n = 0;
    for (; *text && n < 259; ++text) {
        if (*text != '\r' && *text != '\n')
            clean[n++] = *text;
    }
    clean[n] = 0;
    Utf8ToWide(260, reply.text, clean);
}

// Dial-up: asks the system to go online unless it is (or this is the service); hangs up at
// the end when it dialled.
class DialUp {
public:
    DialUp() {
        if (!IsServiceMode() && !IsInternetConnected())
            m_dialled = InternetAutodial(INTERNET_AUTODIAL_FORCE_ONLINE |
                                             INTERNET_AUTODIAL_FORCE_UNATTENDED,
                                         nullptr) != FALSE;
    }
    ~DialUp() {
        if (m_dialled)
            InternetAutodialHangup(0);
    }
    DialUp(const DialUp&) = delete;
    DialUp& operator=(const DialUp&) = delete;

private:
    bool m_dialled = false;
};

// One SMTP dialogue on a connected socket.
class SmtpSession {
public:
    SmtpSession(LJobContext& job, LConnection& connection) : m_job(job), m_connection(connection) {}

    // Reads one reply: continuation lines have '-' as their fourth character.
    LWaitResult ReadReply(SmtpReply& reply) {
        reply = SmtpReply();
        LByteBuffer line;
        for (;;) {
            LWaitResult result =
                m_connection.ReceiveLine(m_job, line, kMaxReplyLine, kSmtpReplyTimeout);
            if (result != kWaitDone)
                return result;
            const char* text = line.Text();
            if (strstr(text, "STARTTLS"))
                reply.offersStartTls = true;
            if (line.Length() >= 4 && text[3] == '-')
                continue;
            reply.code = atoi(text);
            SetReplyText(text, reply);
            return kWaitDone;
        }
    }

    LWaitResult Command(const char* text, SmtpReply& reply) {
        LWaitResult result = m_connection.Send(m_job, text, strlen(text), kSmtpCommandTimeout);
        return result == kWaitDone ? ReadReply(reply) : result;
    }

    LWaitResult CommandWide(const char* prefix, const wchar_t* value, const char* suffix,
                            SmtpReply& reply) {
        LByteBuffer line;
        line.AppendText(prefix);
        LString clean;
        RemoveLineBreaks(value, clean);
        line.AppendWideAsUtf8(clean.Text());
        line.AppendText(suffix);
        return Command(line.Text(), reply);
    }

    // "EHLO " with a user name (extensions needed), else "HELO ", and the local host name.
    LWaitResult Greet(bool extended, SmtpReply& reply) {
        LString host;
        GetLocalHostName(host);
        return CommandWide(extended ? "EHLO " : "HELO ", host.Text(), "\r\n", reply);
    }

    // The base64 of a UTF-8 text (at most 259 bytes) as one line.
    LWaitResult SendBase64(const wchar_t* text, SmtpReply& reply) {
        char utf8[260];
        WideToUtf8(utf8, sizeof(utf8), text);
        LByteBuffer line;
        Base64Encode(reinterpret_cast<const uint8_t*>(utf8), strlen(utf8), line);
        line.AppendText("\r\n");
        return Command(line.Text(), reply);
    }

    void Quit() {
        SmtpReply reply;
        Command("QUIT\r\n", reply);
    }

    LJobContext& m_job;
    LConnection& m_connection;
};

// Host part of a host text that may end in ":port".
void HostOnly(const wchar_t* hostText, LString& host) {
    SplitHostPort(hostText, host, 0);
}

bool HasExplicitPort(const wchar_t* hostText) {
    return wcschr(hostText, L':') != nullptr;
}

// Connects to a relay host: its addresses on 587 (or the port it names), then on 25.
LWaitResult ConnectRelay(LJobContext& job, LConnection& connection, const wchar_t* relayHost,
                         bool allAddresses) {
    char narrow[260];
    WideToUtf8(narrow, sizeof(narrow), relayHost);
    for (int port : {kRelayPort, kPlainSmtpPort}) {
        AddressList list;
        ResolveHostList(narrow, list, port);
        if (!allAddresses && list.count > 1)
            list.count = 1;
        LWaitResult result = ConnectToAddressList(list, job, connection);
        if (result != kWaitFailed || HasExplicitPort(relayHost))
            return result;
    }
    return kWaitFailed;
}

// Reads the greeting (220, else "Mail server not responding") and greets back; the caller
// checks the greeting's reply.
LWaitResult OpenDialogue(SmtpSession& session, double progress, bool extended, SmtpReply& reply) {
    LJobContext& job = session.m_job;
    job.SetProgress(progress);
    job.SetStatus(L"Connected to server", 1);
    LWaitResult result = session.ReadReply(reply);
    if (result == kWaitCancelled)
        return result;
    if (result != kWaitDone || reply.code != 220) {
        job.ShowError(L"Mail server not responding");
        return kWaitFailed;
    }
    return session.Greet(extended, reply);
}

// STARTTLS on a greeted session, then the greeting again on the secure channel. Any failure
// ends the dialogue, so no log-on goes out in plain text after a failed upgrade.
LWaitResult UpgradeToTls(SmtpSession& session, const wchar_t* hostText, bool extended,
                         SmtpReply& reply) {
    LJobContext& job = session.m_job;
    LWaitResult result = session.Command("STARTTLS\r\n", reply);
    if (result == kWaitCancelled)
        return result;
    if (result != kWaitDone || reply.code != 220) {
        ReportJobErrorF(job,
                        L"Could not create secure connection to server. The server did not "
                        L"accept STARTTLS (%d): %s",
                        reply.code, reply.text);
        return kWaitFailed;
    }
    LString host;
    HostOnly(hostText, host);
    if (!session.m_connection.StartTlsClient(job, host.Text())) {
        if (job.IsCancelled())
            return kWaitCancelled;
        job.ShowError(L"Could not create secure connection to server.");
        return kWaitFailed;
    }
    result = session.Greet(extended, reply);
    if (result == kWaitDone && reply.code != 250) {
        ReportJobErrorF(job, L"Mail host server error (HELO not accepted): %d", reply.code);
        return kWaitFailed;
    }
    return result;
}

// With TLS wanted, the dialogue goes on only over TLS: a server that does not offer STARTTLS
// ends it before anything else is sent, so no log-on or message goes out in plain text.
LWaitResult SecureIfWanted(SmtpSession& session, bool useTls, const wchar_t* hostText,
                           bool extended, SmtpReply& reply) {
    if (!useTls)
        return kWaitDone;
    if (!reply.offersStartTls) {
        session.Quit();
        if (session.m_job.IsCancelled())
            return kWaitCancelled;
        session.m_job.ShowError(L"Could not create secure connection to server. The server does "
                                L"not offer STARTTLS.");
        return kWaitFailed;
    }
    return UpgradeToTls(session, hostText, extended, reply);
}

// AUTH LOGIN: 0 logged on or skipped, else the failure (its message shown).
LWaitResult LogOn(SmtpSession& session, const wchar_t* userName, const wchar_t* password,
                  bool retryOn503, bool extended, const wchar_t* recipients, bool isTest) {
    LJobContext& job = session.m_job;
    SmtpReply reply;
    LWaitResult result = session.Command("AUTH LOGIN\r\n", reply);
    if (result == kWaitDone && reply.code == 503 && retryOn503) {
        result = session.Greet(extended, reply);
        if (result == kWaitDone && reply.code == 250)
            result = session.Command("AUTH LOGIN\r\n", reply);
    }
    if (result != kWaitDone)
        return result;
    if (reply.code == 530) {
        job.ShowError(
            L"Encryption required for requested Email server. Please check your Email Settings.");
        return kWaitFailed;
    }
    if (reply.code != 334)
        return kWaitDone; // the server does not log on this way
    result = session.SendBase64(userName, reply);
    if (result == kWaitDone && reply.code == 334)
        result = session.SendBase64(password, reply);
    if (result != kWaitDone)
        return result;
    if (reply.code != 235) {
        if (isTest)
            ReportJobErrorF(job, L"Email authentication username or password not accepted (%d)",
                            reply.code);
        else
            ReportJobErrorF(job, L"Email authentication username or password not accepted (%d): %s",
                            reply.code, recipients);
        return kWaitFailed;
    }
    return kWaitDone;
}

bool AttachmentsReadable(LJobContext& job, const SmtpRequest& request) {
    for (int i = 0; request.attachments && i < request.attachmentCount; ++i) {
        HANDLE file = OpenFileForReading(request.attachments[i], 1000);
        if (file == INVALID_HANDLE_VALUE) {
            ReportJobErrorF(job, L"Cannot read the attachment \"%s\".", request.attachments[i]);
            return false;
        }
        CloseHandle(file);
    }
    return true;
}

// The dialogue from the greeting to QUIT on a connected session.
LWaitResult RunDialogue(LJobContext& job, LConnection& connection, const SmtpRequest& request,
                        bool viaRelay, const wchar_t* serverHost, const LStringList& recipients) {
    SmtpSession session(job, connection);
    SmtpReply reply;
    // EHLO for a log-on, and for TLS: only an extended greeting offers STARTTLS.
    bool extended = request.userName[0] != 0 || request.useTls;
    LWaitResult result = OpenDialogue(session, 0.1, extended, reply);
    if (result != kWaitDone)
        return result;
    if (reply.code != 250) {
        if (reply.code == 504)
            ReportJobErrorF(job,
                            L"Mail host server error (HELO not accepted, error code 504) for "
                            L"destination email %s - usually this means the email address is not "
                            L"valid.",
                            request.recipients);
        else
            ReportJobErrorF(job, L"Mail host server error (HELO not accepted): %d emailto: %s",
                            reply.code, request.recipients);
        return kWaitFailed;
    }
    result = SecureIfWanted(session, request.useTls, serverHost, extended, reply);
    if (result != kWaitDone)
        return result;
    if (viaRelay && extended) {
        result = LogOn(session, request.userName, request.password, true, extended,
                       request.recipients, false);
        if (result != kWaitDone)
            return result;
    }
    // The sender: the message's, else "Corvane@" and the relay host or the recipient's domain.
    LString sender;
    RemoveLineBreaks(request.sender, sender);
    if (sender.IsEmpty()) {
        LString domain;
        if (viaRelay) {
            HostOnly(request.relayHost, domain);
        } else {
            const wchar_t* at = wcsrchr(recipients.Item(0), L'@');
            domain.Assign(at ? at + 1 : L"");
        }
        if (domain.IsEmpty()) {
            job.ShowError(L"Invalid email address to send to");
            return kWaitFailed;
        }
        sender.Assign(L"Corvane@");
        sender.AppendString(domain);
    }
    result = session.CommandWide("MAIL FROM:<", sender.Text(), ">\r\n", reply);
    if (result != kWaitDone)
        return result;
    if (reply.code != 250) {
        ReportJobErrorF(job,
                        L"Mail host server error (MAIL FROM not accepted). Please check your "
                        L"Email Settings. %s - (%d - %s)",
                        sender.Text(), reply.code, reply.text);
        return kWaitFailed;
    }
    // Every recipient must be accepted: one refusal ends the transaction before DATA.
    for (size_t i = 0; i < recipients.Count(); ++i) {
        result = session.CommandWide("RCPT TO:<", recipients.Item(i), ">\r\n", reply);
        if (result != kWaitDone)
            return result;
        if (reply.code != 250 && reply.code != 251) {
            int refused = reply.code;
            session.Command("RSET\r\n", reply);
            session.Quit();
            if (job.IsCancelled())
                return kWaitCancelled;
            ReportJobErrorF(job,
                            L"Error while trying to send email. Email address may be wrong or "
                            L"your SMTP server may require a username or password. Please check "
                            L"address again and see Email Settings. (%d): %s",
                            refused, recipients.Item(i));
            return kWaitFailed;
        }
    }
    job.MarqueeOff();
    result = session.Command("DATA\r\n", reply);
    if (result != kWaitDone)
        return result;
    if (reply.code != 354) {
        job.ShowError(L"Mail host server error (DATA not accepted)");
        return kWaitFailed;
    }
    LUtf8Temp senderUtf8(sender.Text());
    result = WriteMimeMessage(job, request, connection, senderUtf8.Text());
    if (job.IsCancelled())
        return kWaitCancelled;
    if (result != kWaitDone)
        return result; // closing without the terminator makes the server drop the message
    result = session.Command("\r\n.\r\n", reply);
    if (result != kWaitDone)
        return result;
    if (reply.code == 250) {
        job.SetProgress(0.95);
        job.SetStatus(L"Email sent", 1);
        result = session.Command("QUIT\r\n", reply);
        return result == kWaitCancelled ? kWaitCancelled : kWaitDone;
    }
    if (job.IsCancelled())
        return kWaitCancelled;
    if (reply.code == 550)
        ReportJobErrorF(job,
                        L"The recipient's email server does not allow email to be received in "
                        L"this manner.  Please use an SMTP account for sending email to this "
                        L"address. emailto: %s mailhost: %s error: %s",
                        request.recipients, request.relayHost, reply.text);
    else if (reply.code == 552)
        job.ShowError(L"The email exceeds the size limits set for this account.");
    else if (reply.code == 554)
        job.ShowError(L"The recipient's email server rejected this email because of an "
                      L"unspecified reason.  Try using an SMTP account for sending email to this "
                      L"address.");
    else
        ReportJobErrorF(job,
                        L"Mail host server error (data terminator not accepted) emailto: %s "
                        L"mailhost: %s error: %d",
                        request.recipients, request.relayHost, reply.code);
    return kWaitFailed;
}

LWaitResult SendDirect(LJobContext& job, const SmtpRequest& request, const wchar_t* recipient) {
    const wchar_t* at = wcsrchr(recipient, L'@');
    if (!at || !at[1]) {
        job.ShowError(L"Invalid email address to send to");
        return kWaitFailed;
    }
    sockaddr_in address;
    LString exchanger;
    ResolveMailHost(at + 1, address, exchanger);
    LConnection connection;
    LWaitResult result = ConnectSmtpSocket(job, connection, address);
    if (result == kWaitCancelled)
        return result;
    if (result != kWaitDone) {
        if (request.relayHost[0])
            ReportJobErrorF(job,
                            L"Unable to connect to either mail server \"%s\" or the mail server "
                            L"at \"%s\".",
                            request.relayHost, exchanger.Text());
        else
            ReportJobErrorF(job, L"Unable to connect to mail server \"%s\".", exchanger.Text());
        return kWaitFailed;
    }
    SmtpRequest single = request;
    single.recipients = recipient;
    LStringList one;
    one.Add(recipient);
    return RunDialogue(job, connection, single, false, exchanger.Text(), one);
}

void ReportJobStatus(LJobContext& job, const wchar_t* recipients) {
    LString line;
    line.Assign(L"To: ");
    line.Append(recipients);
    job.SetStatus(line.Text(), 0);
    job.SetStatus(L"Connecting to server", 1);
    job.SetProgress(0);
}

} // namespace

LWaitResult SendMailSmtp(LJobContext& job, const SmtpRequest& request) {
    job.MarqueeOn();
    LStringList recipients;
    SplitRecipients(request.recipients, recipients);
    if (recipients.Count() == 0) {
        job.ShowError(L"No recipients listed to receive email.");
        return kWaitFailed;
    }
    for (size_t i = 0; i < recipients.Count(); ++i) {
        if (!IsValidEmailAddress(recipients.Item(i))) {
            ReportJobErrorF(job, L"Invalid email address to send to: %s", recipients.Item(i));
            return kWaitFailed;
        }
    }
    if (!AttachmentsReadable(job, request))
        return kWaitFailed;
    ReportJobStatus(job, request.recipients);
    DialUp dialUp;
    if (request.relayHost[0]) {
        LConnection connection;
        LWaitResult result = ConnectRelay(job, connection, request.relayHost, true);
        if (result == kWaitCancelled)
            return result;
        if (result == kWaitDone)
            return RunDialogue(job, connection, request, true, request.relayHost, recipients);
        if (!request.fallBackToDirect) {
            ReportJobErrorF(job,
                            L"Unable to connect to mail server \"%s\" when sending an email to "
                            L"\"%s\".",
                            request.relayHost, request.recipients);
            return kWaitFailed;
        }
    }
    // Direct delivery: one session per recipient; every one must succeed.
    LWaitResult overall = kWaitDone;
    for (size_t i = 0; i < recipients.Count(); ++i) {
        if (job.IsCancelled())
            return kWaitCancelled;
        LWaitResult result = SendDirect(job, request, recipients.Item(i));
        if (result == kWaitCancelled)
            return result;
        if (result != kWaitDone)
            overall = kWaitFailed;
    }
    return overall;
}

LWaitResult TestSmtpSettings(LJobContext& job, const SmtpTestRequest& request) {
    job.SetStatus(L"Checking SMTP Settings", 0);
    job.SetStatus(L"Connecting to server", 1);
    job.SetProgress(0);
    DialUp dialUp;
    LConnection connection;
    LWaitResult result = ConnectRelay(job, connection, request.host, false);
    if (result != kWaitDone) {
        if (result != kWaitCancelled)
            ReportJobErrorF(job, L"Unable to connect to mail server \"%s\".", request.host);
        return result;
    }
    SmtpSession session(job, connection);
    SmtpReply reply;
    bool extended = request.userName[0] != 0 || request.useTls;
    result = OpenDialogue(session, 0.3, extended, reply);
    if (result != kWaitDone)
        return result;
    if (reply.code != 250) {
        ReportJobErrorF(job, L"Mail host server error (HELO not accepted): %d", reply.code);
        return kWaitFailed;
    }
    result = SecureIfWanted(session, request.useTls, request.host, extended, reply);
    if (result != kWaitDone)
        return result;
    if (extended) {
        result = LogOn(session, request.userName, request.password, false, extended, L"", true);
        if (result != kWaitDone)
            return result;
    }
    job.SetProgress(0.6);
    job.SetStatus(L"Sending test commands to server", 1);
    LString sender;
    RemoveLineBreaks(request.sender, sender);
    if (sender.IsEmpty()) {
        LString host;
        HostOnly(request.host, host);
        sender.Assign(L"Corvane@");
        sender.AppendString(host);
    }
    result = session.CommandWide("MAIL FROM:<", sender.Text(), ">\r\n", reply);
    if (result != kWaitDone)
        return result;
    if (reply.code != 250) {
        ReportJobErrorF(job,
                        L"Mail host server error (MAIL FROM not accepted). Please check your "
                        L"Email Settings. (%d)",
                        reply.code);
        return kWaitFailed;
    }
    LString testAddress;
    MakerSmtpTestAddress(testAddress);
    result = session.CommandWide("RCPT TO:<", testAddress.Text(), ">\r\n", reply);
    if (result != kWaitDone)
        return result;
    if (reply.code == 250 || reply.code == 251) {
        job.SetProgress(0.95);
        job.SetStatus(L"Disconnecting from server", 1);
        result = session.Command("QUIT\r\n", reply);
        return result == kWaitCancelled ? kWaitCancelled : kWaitDone;
    }
    session.Quit();
    if (reply.text[0])
        ReportJobErrorF(job,
                        L"Error while trying to send email:\r\n[%s]\r\n\r\nEmail address may be "
                        L"wrong or your SMTP server may require a username or password.\r\nPlease "
                        L"check address again and see Email Settings.",
                        reply.text);
    else
        job.ShowError(L"Error while trying to send email. Email address may be wrong or your "
                      L"SMTP server may require a username or password. Please check address "
                      L"again and see Email Settings.");
    return kWaitFailed;
}
