#pragma once
// An outgoing e-mail: recipients, subject, body, attachments and sender. Send tries the user's
// mail client through Simple MAPI (unless the message is SMTP-only, MAPI is switched off or
// this is the service), then SMTP through the configured relay, falling back to direct
// delivery when "SendDirect" is on.

#include "quarn/base/LString.h"
#include "quarn/threads/LJobContext.h"

#include <windows.h>

// The mail-client defaults taken over once per settings store; attached by the code that reads
// the mail client's account. Nothing happens while none is attached. The server test of the
// defaults runs on the caller's job.
class LMailClientDefaults {
public:
    virtual ~LMailClientDefaults() = default;
    virtual void ApplyMailClientDefaults(LJobContext& job) = 0;
};
void SetMailClientDefaults(LMailClientDefaults* defaults);
void ApplyMailClientDefaults(LJobContext& job);

struct LMailMessage {
    // Fills the fields (one attachment or none) and reads the sender from Email\ReplyToEmail.
    // SMTP-only stays false: the caller sets it.
    LMailMessage(const wchar_t* attachmentPath, const wchar_t* to, const wchar_t* subject,
                 const wchar_t* body);
    LMailMessage(const LMailMessage&) = delete;
    LMailMessage& operator=(const LMailMessage&) = delete;

    // Applies the mail-client defaults on the job first (a sender still empty is then read
    // again). 0 sent, 1 cancelled, 2 failed (the reason shown through the job's ShowError).
    LWaitResult Send(LJobContext& job);

    LString recipients; // separated by blanks, tabs or commas
    LString subject;
    LString body; // lines separated by CR LF
    bool smtpOnly = false;
    const wchar_t* const* attachments = nullptr;
    int attachmentCount = 0;
    wchar_t sender[260] = {};
    wchar_t attachmentSlot[MAX_PATH] = {};

private:
    const wchar_t* m_slotPointer = attachmentSlot;
};

// Sends a PDF to the e-mail-to-fax gateway of Fax\Gateway as "<number>@<gateway>"; the number
// keeps only its digits, '+' and '-'.
LWaitResult SendFaxViaGateway(LJobContext& job, const wchar_t* faxNumber, const wchar_t* pdfPath);
