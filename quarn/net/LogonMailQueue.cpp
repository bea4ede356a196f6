#include "quarn/net/LogonMailQueue.h"

#include "quarn/base/TextConvert.h"
#include "quarn/log/LLog.h"
#include "quarn/net/LMailMessage.h"

#include <initializer_list>

namespace {

LWaitResult SendQueuedMail(LJobContext& job, const QueuedMail& mail) {
    LMailMessage message(nullptr, mail.recipient, mail.subject.Text(), mail.body.Text());
    message.attachments = mail.attachments;
    message.attachmentCount = mail.attachmentCount;
    message.smtpOnly = false;
    CopyStringW(mail.sender, message.sender, 260);
    return message.Send(job);
}

template <class Node> void AppendNode(Node*& head, Node* node) {
    Node** link = &head;
    while (*link)
        link = &(*link)->next;
    node->next = nullptr;
    *link = node;
}

} // namespace

QueuedMail::~QueuedMail() {
    for (int i = 0; i < attachmentCount; ++i) {
        if (deleteAttachmentsAfterSending)
            DeleteFileW(attachments[i]);
        delete[] attachments[i];
    }
    delete[] attachments;
}

LogonMailQueue::LogonMailQueue()
    : LThread("LogonMail"), m_wake(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_idle(CreateEventW(nullptr, TRUE, TRUE, nullptr)), m_send(SendQueuedMail),
      m_tick(GetTickCount64) {
    InitializeCriticalSection(&m_lock);
}

LogonMailQueue::~LogonMailQueue() {
    Stop();
    for (QueuedMail** list : {&m_new, &m_retry}) {
        while (QueuedMail* mail = *list) {
            *list = mail->next;
            delete mail;
        }
    }
    CloseHandle(m_wake);
    CloseHandle(m_idle);
    DeleteCriticalSection(&m_lock);
}

void LogonMailQueue::Queue(const wchar_t* recipient, const wchar_t* sender, const wchar_t* body) {
    QueuedMail* mail = new QueuedMail();
    CopyStringW(recipient, mail->recipient, 260);
    CopyStringW(sender, mail->sender, 260);
    mail->subject.Assign(L"Corvane Customer Database: Logon Details");
    mail->body.Assign(body);
    EnterCriticalSection(&m_lock);
    AppendNode(m_new, mail);
    ResetEvent(m_idle);
    LeaveCriticalSection(&m_lock);
    SetEvent(m_wake);
    Start(THREAD_PRIORITY_LOWEST);
}

bool LogonMailQueue::WaitIdle(DWORD milliseconds) {
    return WaitForSingleObject(m_idle, milliseconds) == WAIT_OBJECT_0;
}

int LogonMailQueue::RetryCount() {
    EnterCriticalSection(&m_lock);
    int n = 0;
    for (QueuedMail* mail = m_retry; mail; mail = mail->next)
        ++n;
    LeaveCriticalSection(&m_lock);
    return n;
}

QueuedMail* LogonMailQueue::TakeNext(bool* retryListEmpty) {
    EnterCriticalSection(&m_lock);
    QueuedMail* mail = m_new;
    if (mail) {
        m_new = mail->next;
    } else {
        SetEvent(m_idle);
        ULONGLONG now = m_tick();
        for (QueuedMail** link = &m_retry; *link; link = &(*link)->next) {
            QueuedMail* due = *link;
            if (now - due->lastAttempt >= ULONGLONG(due->attempts) * kRetryStep) {
                *link = due->next;
                mail = due;
                break;
            }
        }
    }
    *retryListEmpty = m_retry == nullptr;
    LeaveCriticalSection(&m_lock);
    if (mail)
        mail->next = nullptr;
    return mail;
}

void LogonMailQueue::Finish(QueuedMail* mail, LWaitResult result) {
    if (result == kWaitFailed && ++mail->attempts < kMaxAttempts) {
        mail->lastAttempt = m_tick();
        EnterCriticalSection(&m_lock);
        AppendNode(m_retry, mail);
        LeaveCriticalSection(&m_lock);
        return;
    }
    delete mail;
}

void LogonMailQueue::Run() {
    while (!IsCancelled()) {
        ResetEvent(m_wake);
        bool retryListEmpty = true;
        QueuedMail* mail = TakeNext(&retryListEmpty);
        if (!mail) {
            if (Wait(m_wake, retryListEmpty ? 86400000 : DWORD(kRetryStep)) == kWaitCancelled)
                return;
            continue;
        }
        LWaitResult result = m_send(*this, *mail);
        if (result == kWaitCancelled) {
            // Stopping: keep the mail for the lists' clean-up, counted as not sent.
            EnterCriticalSection(&m_lock);
            mail->next = m_new;
            m_new = mail;
            LeaveCriticalSection(&m_lock);
            return;
        }
        Finish(mail, result);
    }
}

void LogonMailQueue::ShowError(const wchar_t* text) {
    LogErrorPrintf(L"Sending Email: %s", text);
}

void LogonMailQueue::SetStatus(const wchar_t* text, int) {
    LogPrintf(L"Sending Email: %s", text);
}

LogonMailQueue& GetLogonMailQueue() {
    static LogonMailQueue queue;
    return queue;
}

void QueueLogonDetailsEmail(const wchar_t* recipient, const wchar_t* sender, const wchar_t* body) {
    GetLogonMailQueue().Queue(recipient, sender, body);
}
