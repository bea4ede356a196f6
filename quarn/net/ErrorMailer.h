#pragma once
// The administrator's error e-mail: error lines of the log are collected for
// EmailErrors\DelayAfterError seconds and mailed together to EmailErrors\Email; after a
// sending, further errors are dropped for EmailErrors\DelayAfterSending minutes so that a
// failing service does not flood the mailbox.

#include "quarn/base/LString.h"
#include "quarn/log/LLog.h"
#include "quarn/net/LMailMessage.h"
#include "quarn/threads/LThread.h"

#include <ctime>

constexpr wchar_t kErrorEmailSection[] = L"EmailErrors";
constexpr wchar_t kErrorEmailSubject[] = L"Corvane Customer Database Error";

class ErrorMailerThread : public LThread, public LLogErrorMailQueue {
public:
    ErrorMailerThread();
    // Stops the mailer (a mail being collected is dropped).
    ~ErrorMailerThread() override;

    // Nothing when EmailErrors\On is off or inside the blockout period; otherwise appends the
    // line and starts the mailer at the lowest priority unless it runs.
    void QueueErrorEmail(const wchar_t* text) override;
    // As QueueErrorEmail, but the mail leaves without waiting for further errors (a crash).
    void QueueErrorEmailAtOnce(const wchar_t* text);
    // Waits for a running mailer to end; false when it still runs after the time.
    bool WaitFinished(DWORD milliseconds);

    // The clock of the blockout; tests move it. Null restores time().
    using Clock = time_t (*)();
    void SetClock(Clock clock) { m_clock = clock ? clock : DefaultClock; }

    // Failures of the sending go to the log as information lines, so they never queue
    // another error mail.
    void ShowError(const wchar_t* text) override;

protected:
    void Run() override;

private:
    static time_t DefaultClock() { return time(nullptr); }
    void Queue(const wchar_t* text, bool atOnce);

    CRITICAL_SECTION m_lock;
    LString m_pending;
    time_t m_blockoutEnd = 0;
    bool m_atOnce = false;
    HANDLE m_hurry;
    HANDLE m_finished;
    Clock m_clock = DefaultClock;
};

// The process's mailer, made on first use; the log queues its error lines there once
// attached with SetLogErrorMailQueue.
ErrorMailerThread& GetErrorMailer();

// The error e-mail to the recipient, from Email\ReplyToEmail, without attachments.
LWaitResult SendErrorEmail(LJobContext& job, const wchar_t* recipient, const wchar_t* body);

// EmailErrors values, per user or machine-wide as IsUserSpecificSettings says.
void ReadErrorEmailAddress(wchar_t* out); // 260 characters
int GetErrorEmailDelay();                 // DelayAfterError, default 20
void SetErrorEmailOn(bool on);
bool IsErrorEmailOn();
