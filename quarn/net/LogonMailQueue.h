#pragma once
// The queue of logon-details e-mails for web users: a worker thread at the lowest priority
// sends them one at a time and retries a failed one 15 times at growing intervals (10, 20, ...
// 150 minutes) before it drops it. The worker is its own job context: status lines go to the
// log as information lines "Sending Email: %s", errors as error lines.

#include "quarn/base/LString.h"
#include "quarn/threads/LThread.h"

#include <cstdint>

struct QueuedMail {
    QueuedMail* next = nullptr;
    wchar_t recipient[260] = {};
    LString subject;
    LString body;
    wchar_t sender[260] = {};
    wchar_t** attachments = nullptr; // owned
    int attachmentCount = 0;
    bool deleteAttachmentsAfterSending = false;
    int attempts = 0;
    ULONGLONG lastAttempt = 0;

    QueuedMail() = default;
    QueuedMail(const QueuedMail&) = delete;
    QueuedMail& operator=(const QueuedMail&) = delete;
    ~QueuedMail();
};

class LogonMailQueue : public LThread {
public:
    static constexpr int kMaxAttempts = 16;
    static constexpr ULONGLONG kRetryStep = 600000; // per attempt made

    LogonMailQueue();
    ~LogonMailQueue() override;

    void Queue(const wchar_t* recipient, const wchar_t* sender, const wchar_t* body);
    // Waits until no new mail is waiting (a mail may still be retried later); false on time-out.
    bool WaitIdle(DWORD milliseconds);
    // Mails waiting for a retry.
    int RetryCount();

    // How one mail is sent; tests replace it. The default builds an LMailMessage.
    using SendFunction = LWaitResult (*)(LJobContext& job, const QueuedMail& mail);
    void SetSendFunction(SendFunction send) { m_send = send; }
    // The clock of the retry delays; tests move it.
    using TickFunction = ULONGLONG (*)();
    void SetTickFunction(TickFunction tick) { m_tick = tick; }
    // Wakes the worker to look at the retry list again.
    void Wake() { SetEvent(m_wake); }

    void ShowError(const wchar_t* text) override;
    void SetStatus(const wchar_t* text, int line) override;

protected:
    void Run() override;

private:
    QueuedMail* TakeNext(bool* retryListEmpty);
    void Finish(QueuedMail* mail, LWaitResult result);

    CRITICAL_SECTION m_lock;
    QueuedMail* m_new = nullptr;
    QueuedMail* m_retry = nullptr;
    HANDLE m_wake;
    HANDLE m_idle;
    SendFunction m_send;
    TickFunction m_tick;
};

// The process-wide queue, made on first use.
LogonMailQueue& GetLogonMailQueue();
// Queues a mail with the subject "Corvane Customer Database: Logon Details".
void QueueLogonDetailsEmail(const wchar_t* recipient, const wchar_t* sender, const wchar_t* body);
