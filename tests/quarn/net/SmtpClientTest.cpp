#include "quarn/net/LMailMessage.h"
#include "quarn/net/MapiMail.h"
#include "quarn/net/NetAddress.h"
#include "quarn/net/SmtpClient.h"
#include "quarn/settings/Settings.h"
#include "tests/support/RegistrySandbox.h"
#include "tests/support/net/LoopbackServer.h"
#include "tests/support/net/RecordingJob.h"
#include "tests/support/net/RelaySettings.h"
#include "tests/support/net/SmtpTestPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace {

SmtpRequest RelayRequest(const std::wstring& relay, const wchar_t* recipients) {
    SmtpRequest request;
    request.recipients = recipients;
    request.sender = L"office@corvane.example";
    request.subject = L"Report";
    request.body = L"Hello";
    request.relayHost = relay.c_str();
    return request;
}

size_t CountLines(const std::vector<std::string>& transcript, const std::string& prefix) {
    return size_t(std::count_if(transcript.begin(), transcript.end(),
                                [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

std::map<std::wstring, std::wstring> g_exchangers;

bool TestExchangers(const wchar_t* domain, LString& exchanger) {
    auto found = g_exchangers.find(domain);
    if (found == g_exchangers.end())
        return false;
    exchanger.Assign(found->second.c_str());
    return true;
}

struct ExchangerRoute {
    ExchangerRoute() { SetMailExchangerLookup(TestExchangers); }
    ~ExchangerRoute() {
        SetMailExchangerLookup(nullptr);
        g_exchangers.clear();
    }
};

} // namespace

TEST(SmtpClient, AuthLoginSendsUserAndPasswordInBase64) {
    SmtpTestPeer peer;
    std::wstring relay = peer.HostText();
    SmtpRequest request = RelayRequest(relay, L"client@example.org");
    request.userName = L"jane";
    request.password = L"s3cret";
    RecordingJob job;
    ASSERT_EQ(SendMailSmtp(job, request), kWaitDone) << job.LastError();
    std::vector<std::string> t = peer.Transcript();
    ASSERT_GE(t.size(), 7u);
    EXPECT_EQ(t[0].rfind("EHLO ", 0), 0u);
    EXPECT_EQ(t[1], "AUTH LOGIN");
    EXPECT_EQ(t[2], "amFuZQ==");
    EXPECT_EQ(t[3], "czNjcmV0");
    EXPECT_EQ(t[4], "MAIL FROM:<office@corvane.example>");
    EXPECT_EQ(t[5], "RCPT TO:<client@example.org>");
    EXPECT_EQ(t[6], "DATA");
    EXPECT_TRUE(peer.Saw("QUIT"));
}

TEST(SmtpClient, RefusedLogOnShowsTheCodeReceived) {
    SmtpTestPeer peer;
    peer.authFinal = "535 5.7.8 Authentication credentials invalid";
    std::wstring relay = peer.HostText();
    SmtpRequest request = RelayRequest(relay, L"client@example.org");
    request.userName = L"jane";
    request.password = L"wrong";
    RecordingJob job;
    EXPECT_EQ(SendMailSmtp(job, request), kWaitFailed);
    EXPECT_EQ(job.LastError(),
              L"Email authentication username or password not accepted (535): client@example.org");
    EXPECT_FALSE(peer.Saw("MAIL FROM"));

    SmtpTestPeer encrypted;
    encrypted.replies["AUTH"] = "530 5.7.0 Must issue a STARTTLS command first";
    std::wstring encryptedRelay = encrypted.HostText();
    request.relayHost = encryptedRelay.c_str();
    RecordingJob job2;
    EXPECT_EQ(SendMailSmtp(job2, request), kWaitFailed);
    EXPECT_EQ(job2.LastError(), L"Encryption required for requested Email server. Please check "
                                L"your Email Settings.");
    EXPECT_FALSE(encrypted.Saw("MAIL FROM"));
}

TEST(SmtpClient, RefusedRecipientAmongThreeSendsNoData) {
    SmtpTestPeer peer;
    peer.rcptReplies["b@example.org"] = "550 5.1.1 <b@example.org>: no such user";
    std::wstring relay = peer.HostText();
    SmtpRequest request = RelayRequest(relay, L"a@example.org, b@example.org c@example.org");
    RecordingJob job;
    EXPECT_EQ(SendMailSmtp(job, request), kWaitFailed);
    std::vector<std::string> t = peer.Transcript();
    EXPECT_EQ(CountLines(t, "DATA"), 0u);
    EXPECT_EQ(CountLines(t, "RCPT TO:"), 2u);
    EXPECT_TRUE(peer.Saw("RSET"));
    EXPECT_TRUE(peer.Saw("QUIT"));
    EXPECT_NE(job.LastError().find(L"(550): b@example.org"), std::wstring::npos) << job.LastError();
}

TEST(SmtpClient, GreetingOtherThan220IsNotResponding) {
    SmtpTestPeer peer;
    peer.greeting = "554 No SMTP service here";
    std::wstring relay = peer.HostText();
    RecordingJob job;
    EXPECT_EQ(SendMailSmtp(job, RelayRequest(relay, L"client@example.org")), kWaitFailed);
    EXPECT_EQ(job.LastError(), L"Mail server not responding");
    EXPECT_FALSE(peer.Saw("MAIL FROM"));
}

TEST(SmtpClient, StartTlsOfferedThenRefusedFailsWithoutAuth) {
    SmtpTestPeer peer;
    peer.replies["EHLO"] = "250-peer.test\r\n250-STARTTLS\r\n250 AUTH LOGIN";
    peer.replies["STARTTLS"] = "454 4.7.0 TLS not available due to temporary reason";
    std::wstring relay = peer.HostText();
    SmtpRequest request = RelayRequest(relay, L"client@example.org");
    request.userName = L"jane";
    request.password = L"s3cret";
    request.useTls = true;
    RecordingJob job;
    EXPECT_EQ(SendMailSmtp(job, request), kWaitFailed);
    EXPECT_TRUE(peer.Saw("STARTTLS"));
    EXPECT_FALSE(peer.Saw("AUTH"));
    EXPECT_FALSE(peer.Saw("MAIL FROM"));
    EXPECT_NE(job.LastError().find(L"(454)"), std::wstring::npos) << job.LastError();
}

// With TLS on, nothing goes out in plain text: without a user name the client still greets
// with EHLO and asks for STARTTLS, and a server that does not offer it ends the send.
TEST(SmtpClient, WithTlsOnNoLogOnOrMessageGoesOutInPlainText) {
    struct Case {
        const wchar_t* userName;
        bool offersStartTls;
        const char* greeting;
    };
    const Case cases[] = {
        {L"", true, "EHLO "},
        {L"", false, "EHLO "},
        {L"jane", false, "EHLO "},
    };
    const std::wstring notOffered =
        L"Could not create secure connection to server. The server does not offer STARTTLS.";
    for (const Case& c : cases) {
        SmtpTestPeer peer;
        if (c.offersStartTls)
            peer.replies["EHLO"] = "250-peer.test\r\n250-STARTTLS\r\n250 AUTH LOGIN";
        std::wstring relay = peer.HostText();
        SmtpRequest request = RelayRequest(relay, L"client@example.org");
        request.userName = c.userName;
        request.password = L"s3cret";
        request.useTls = true;
        RecordingJob job;
        EXPECT_EQ(SendMailSmtp(job, request), kWaitFailed) << c.userName;
        EXPECT_TRUE(peer.Saw(c.greeting)) << c.userName;
        EXPECT_EQ(peer.Saw("STARTTLS"), c.offersStartTls) << c.userName;
        EXPECT_FALSE(peer.Saw("AUTH")) << c.userName;
        EXPECT_FALSE(peer.Saw("MAIL FROM")) << c.userName;
        if (!c.offersStartTls)
            EXPECT_EQ(job.LastError(), notOffered) << c.userName;

        SmtpTestRequest test;
        test.host = relay.c_str();
        test.userName = c.userName;
        test.password = L"s3cret";
        test.useTls = true;
        RecordingJob testJob;
        EXPECT_EQ(TestSmtpSettings(testJob, test), kWaitFailed) << c.userName;
        EXPECT_FALSE(peer.Saw("AUTH")) << c.userName;
        EXPECT_FALSE(peer.Saw("MAIL FROM")) << c.userName;
    }
}

TEST(SmtpClient, WithTlsOffThePlainDialogueNeedsNoStartTls) {
    SmtpTestPeer peer;
    std::wstring relay = peer.HostText();
    SmtpRequest request = RelayRequest(relay, L"client@example.org");
    RecordingJob job;
    EXPECT_EQ(SendMailSmtp(job, request), kWaitDone) << job.LastError();
    EXPECT_TRUE(peer.Saw("HELO "));
    EXPECT_FALSE(peer.Saw("STARTTLS"));
    EXPECT_TRUE(peer.Saw("DATA"));
}

TEST(SmtpClient, EveryLineIsDotStuffedAndHeadersCannotBeInjected) {
    SmtpTestPeer peer;
    std::wstring relay = peer.HostText();
    std::wstring longLine = std::wstring(690, L'x') + L" ." + std::wstring(40, L'y');
    std::wstring body =
        L".first\r\nmiddle\r\n." + std::wstring(L"\r\n") + longLine + L"\r\nbare\n.lf\r\n.last";
    SmtpRequest request = RelayRequest(relay, L"client@example.org");
    request.subject = L"R\u00e9sum\u00e9\r\nBcc: victim@example.net";
    request.body = body.c_str();
    RecordingJob job;
    ASSERT_EQ(SendMailSmtp(job, request), kWaitDone) << job.LastError();
    std::vector<std::string> t = peer.Transcript();
    auto data = std::find(t.begin(), t.end(), "DATA");
    ASSERT_NE(data, t.end());
    std::vector<std::string> message(data + 1, std::find(data, t.end(), "."));
    auto has = [&](const std::string& line) {
        return std::find(message.begin(), message.end(), line) != message.end();
    };
    EXPECT_TRUE(has("..first"));
    EXPECT_TRUE(has(".."));
    EXPECT_TRUE(has(".." + std::string(40, 'y')));
    EXPECT_TRUE(has("..lf"));
    EXPECT_TRUE(has("..last"));
    EXPECT_TRUE(has("Subject: =?utf-8?q?R=C3=A9sum=C3=A9Bcc:=20victim@example.net?="));
    EXPECT_EQ(CountLines(message, "Bcc:"), 0u);
    for (const std::string& line : message)
        EXPECT_LE(line.size(), 702u);
}

TEST(SmtpClient, InvalidRecipientIsRefusedBeforeConnecting) {
    SmtpTestPeer peer;
    std::wstring relay = peer.HostText();
    RecordingJob job;
    EXPECT_EQ(SendMailSmtp(job, RelayRequest(relay, L"ok@example.org bad@@example.org")),
              kWaitFailed);
    EXPECT_EQ(peer.Transcript().size(), 0u);
    RecordingJob none;
    EXPECT_EQ(SendMailSmtp(none, RelayRequest(relay, L" , ")), kWaitFailed);
    EXPECT_EQ(none.LastError(), L"No recipients listed to receive email.");
}

TEST(SmtpClient, UnreadableAttachmentFailsTheSend) {
    SmtpTestPeer peer;
    std::wstring relay = peer.HostText();
    const wchar_t* attachments[] = {L"C:\\no\\such\\report.pdf"};
    SmtpRequest request = RelayRequest(relay, L"client@example.org");
    request.attachments = attachments;
    request.attachmentCount = 1;
    RecordingJob job;
    EXPECT_EQ(SendMailSmtp(job, request), kWaitFailed);
    EXPECT_FALSE(peer.Saw("DATA"));
    EXPECT_NE(job.LastError().find(L"report.pdf"), std::wstring::npos);
}

TEST(SmtpClient, DirectDeliveryFollowsAFailedRelayOnlyWithSendDirect) {
    RegistrySandbox settings; // other tests set their own relay at the same time
    SmtpTestPeer exchanger;
    ExchangerRoute route;
    g_exchangers[L"example.org"] = exchanger.HostText();
    std::wstring deadRelay = L"127.0.0.1:" + std::to_wstring(FreeLoopbackPort());
    UseRelaySettings(deadRelay, false);
    {
        LMailMessage message(nullptr, L"client@example.org", L"Hi", L"Body");
        RecordingJob job;
        EXPECT_EQ(message.Send(job), kWaitFailed);
        EXPECT_NE(job.LastError().find(L"Unable to connect to mail server"), std::wstring::npos);
        EXPECT_EQ(exchanger.Transcript().size(), 0u);
    }
    UseRelaySettings(deadRelay, true);
    LMailMessage message(nullptr, L"client@example.org", L"Hi", L"Body");
    RecordingJob job;
    EXPECT_EQ(message.Send(job), kWaitDone) << job.LastError();
    EXPECT_TRUE(exchanger.Saw("HELO "));
    EXPECT_TRUE(exchanger.Saw("RCPT TO:<client@example.org>"));
}

TEST(SmtpClient, DirectDeliveryUsesOneSessionPerDomainAndAllMustSucceed) {
    SmtpTestPeer first, second;
    second.replies["RCPT"] = "550 mailbox unavailable";
    ExchangerRoute route;
    g_exchangers[L"one.example"] = first.HostText();
    g_exchangers[L"two.example"] = second.HostText();
    SmtpRequest request;
    request.recipients = L"a@one.example,b@two.example";
    request.body = L"Body";
    RecordingJob job;
    EXPECT_EQ(SendMailSmtp(job, request), kWaitFailed);
    EXPECT_TRUE(first.Saw("MAIL FROM:<Corvane@one.example>"));
    EXPECT_TRUE(first.Saw("DATA"));
    EXPECT_TRUE(second.Saw("RCPT TO:<b@two.example>"));
    EXPECT_FALSE(second.Saw("DATA"));
}

TEST(SmtpClient, FaxGoesToNumberAtGateway) {
    RegistrySandbox settings; // other tests set their own relay at the same time
    SmtpTestPeer peer;
    UseRelaySettings(peer.HostText(), false);
    WriteSetting(L"Fax", L"Gateway", L"fax.example.com");
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::wstring pdf = std::wstring(folder) + L"corvane-fax.pdf";
    std::ofstream(pdf.c_str(), std::ios::binary) << "%PDF-1.4\n%%EOF\n";
    RecordingJob job;
    EXPECT_EQ(SendFaxViaGateway(job, L"+1 (555) 123-45.67", pdf.c_str()), kWaitDone)
        << job.LastError();
    EXPECT_TRUE(peer.Saw("RCPT TO:<+1555123-4567@fax.example.com>"));
    EXPECT_TRUE(peer.Saw("Subject: Corvane Customer Database AutoFax"));
    EXPECT_TRUE(peer.Saw("Content-Disposition: attachment; filename=\"corvane-fax.pdf\""));
    WriteSetting(L"Fax", L"Gateway", L"");
    RecordingJob unset;
    EXPECT_EQ(SendFaxViaGateway(unset, L"5551234", pdf.c_str()), kWaitFailed);
    EXPECT_EQ(unset.LastError(), L"Fax gateway server has not been set.");
    DeleteFileW(pdf.c_str());
}

TEST(SmtpClient, SettingsTestOffersTheTestRecipientAndSendsNoData) {
    SmtpTestPeer peer;
    std::wstring host = peer.HostText();
    SmtpTestRequest request;
    request.host = host.c_str();
    RecordingJob job;
    ASSERT_EQ(TestSmtpSettings(job, request), kWaitDone) << job.LastError();
    EXPECT_TRUE(peer.Saw("HELO "));
    EXPECT_TRUE(peer.Saw("MAIL FROM:<Corvane@127.0.0.1>"));
    EXPECT_TRUE(peer.Saw("RCPT TO:<smtptest@"));
    EXPECT_FALSE(peer.Saw("DATA"));

    SmtpTestPeer refusing;
    refusing.replies["RCPT"] = "550 5.7.1 <smtptest@vantor.example>: Relaying denied";
    std::wstring refusingHost = refusing.HostText();
    request.host = refusingHost.c_str();
    RecordingJob refused;
    EXPECT_EQ(TestSmtpSettings(refused, request), kWaitFailed);
    EXPECT_NE(refused.LastError().find(L"\r\n[Relaying denied]\r\n"), std::wstring::npos)
        << refused.LastError();
}

TEST(SmtpClient, SettingsTestReportsARefusedLogOnWithItsCode) {
    SmtpTestPeer peer;
    peer.authFinal = "535 5.7.8 Authentication credentials invalid";
    std::wstring host = peer.HostText();
    SmtpTestRequest request;
    request.host = host.c_str();
    request.userName = L"jane";
    request.password = L"wrong";
    RecordingJob job;
    EXPECT_EQ(TestSmtpSettings(job, request), kWaitFailed);
    EXPECT_EQ(job.LastError(), L"Email authentication username or password not accepted (535)");
    EXPECT_TRUE(peer.Saw("EHLO "));
    EXPECT_FALSE(peer.Saw("MAIL FROM"));
}

TEST(SmtpClient, CancelledSendReturnsOneWithoutAMessage) {
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    LoopbackServer silent([&](SOCKET) { WaitForSingleObject(release, 20000); });
    std::wstring relay = silent.HostTextW();
    RecordingJob job;
    HANDLE timer = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            Sleep(300);
            static_cast<RecordingJob*>(p)->Cancel();
            return 0;
        },
        &job, 0, nullptr);
    ULONGLONG start = GetTickCount64();
    EXPECT_EQ(SendMailSmtp(job, RelayRequest(relay, L"client@example.org")), kWaitCancelled);
    // Far below the silent peer's 20 s, with room for a loaded machine.
    EXPECT_LT(GetTickCount64() - start, 5000u);
    EXPECT_TRUE(job.errors.empty());
    WaitForSingleObject(timer, INFINITE);
    CloseHandle(timer);
    SetEvent(release);
    CloseHandle(release);
}

namespace {

// The addresses the mail client is asked to send to, and those it refuses.
std::vector<std::string> g_mapiCalls;
std::string g_mapiRefuses;

ULONG WINAPI RecordingMapiSendMail(LHANDLE, ULONG_PTR, lpMapiMessage message, FLAGS, ULONG) {
    std::string address = message->lpRecips[0].lpszName;
    g_mapiCalls.push_back(address);
    return g_mapiRefuses.find(address) != std::string::npos ? MAPI_E_FAILURE : SUCCESS_SUCCESS;
}

} // namespace

// The mail client takes the message first; SMTP goes out only when it sent to nobody, so a
// partial failure never reaches the first recipients twice.
TEST(MailMessage, SmtpFollowsTheMailClientOnlyWhenItSentNothing) {
    struct Case {
        const char* refused;
        LWaitResult result;
        size_t smtpRecipients;
        const wchar_t* error;
    };
    const Case cases[] = {
        {"", kWaitDone, 0, L""},
        {"b@example.org", kWaitFailed, 0,
         L"The mail client did not send the email to b@example.org."},
        {"a@example.org b@example.org", kWaitDone, 2, L""},
    };
    for (const Case& c : cases) {
        SmtpTestPeer peer;
        UseRelaySettings(peer.HostText(), false);
        WriteSetting(L"Email", L"UseMAPI", L"1");
        g_mapiCalls.clear();
        g_mapiRefuses = c.refused;
        SetMapiSendMail(RecordingMapiSendMail);
        LMailMessage message(nullptr, L"a@example.org, b@example.org", L"Hi", L"Body");
        RecordingJob job;
        EXPECT_EQ(message.Send(job), c.result) << c.refused;
        SetMapiSendMail(nullptr);
        WriteSetting(L"Email", L"UseMAPI", L"0");
        EXPECT_EQ(g_mapiCalls, (std::vector<std::string>{"a@example.org", "b@example.org"}));
        EXPECT_EQ(CountLines(peer.Transcript(), "RCPT TO:"), c.smtpRecipients) << c.refused;
        EXPECT_EQ(job.LastError(), c.error) << c.refused;
    }
}
