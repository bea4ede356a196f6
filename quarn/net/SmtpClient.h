#pragma once
// The SMTP client: sending through a relay host (STARTTLS, AUTH LOGIN) or directly to each
// recipient's mail exchanger, and the settings test. Progress goes to the job's status lines
// and progress fraction, failures to its ShowError. Results: 0 sent, 1 cancelled, 2 failed.

#include "quarn/threads/LJobContext.h"

#include <cstddef>

struct SmtpRequest {
    const wchar_t* recipients = L""; // separated by blanks, tabs or commas
    const wchar_t* sender = L"";     // empty: "Corvane@" and the relay host or the domain
    const wchar_t* subject = L"";
    const wchar_t* body = L""; // lines separated by CR LF
    bool smtpOnly = false;
    const wchar_t* const* attachments = nullptr;
    int attachmentCount = 0;
    const wchar_t* relayHost = L""; // empty: no relay; may end in ":port"
    const wchar_t* userName = L"";  // non-empty: EHLO and AUTH LOGIN
    const wchar_t* password = L"";
    bool fallBackToDirect = false; // deliver directly when the relay cannot be reached
    bool useTls = false;           // STARTTLS; a server that does not offer it fails the send
};

struct SmtpTestRequest {
    const wchar_t* host = L"";
    const wchar_t* userName = L"";
    const wchar_t* password = L"";
    const wchar_t* sender = L"";
    bool useTls = false; // as SmtpRequest::useTls
};

constexpr DWORD kSmtpCommandTimeout = 20000;
constexpr DWORD kSmtpReplyTimeout = 40000;

LWaitResult SendMailSmtp(LJobContext& job, const SmtpRequest& request);
// Connects, greets, optionally secures and logs on, and offers MAIL FROM and RCPT TO for the
// maker's test address; no DATA is sent.
LWaitResult TestSmtpSettings(LJobContext& job, const SmtpTestRequest& request);
