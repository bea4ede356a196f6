#include "quarn/net/ErrorMailer.h"

#include "quarn/settings/Settings.h"

namespace {

constexpr int kDefaultDelayAfterError = 20;
constexpr int kDefaultDelayAfterSending = 360;

constexpr wchar_t kBodyStart[] =
    L"Corvane Customer Database logged the following error message:\r\n\r\n";
constexpr wchar_t kBodyEnd[] =
    L"\r\nTo adjust when and to whom these messages are sent, open Service Settings from the "
    L"Options dialog of Corvane Customer Database.";

} // namespace

ErrorMailerThread::ErrorMailerThread()
    : LThread("ErrM"), m_hurry(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_finished(CreateEventW(nullptr, TRUE, TRUE, nullptr)) {
    InitializeCriticalSection(&m_lock);
}

ErrorMailerThread::~ErrorMailerThread() {
    Stop();
    CloseHandle(m_hurry);
    CloseHandle(m_finished);
    DeleteCriticalSection(&m_lock);
}

void ErrorMailerThread::QueueErrorEmail(const wchar_t* text) {
    Queue(text, false);
}

void ErrorMailerThread::QueueErrorEmailAtOnce(const wchar_t* text) {
    Queue(text, true);
}

void ErrorMailerThread::Queue(const wchar_t* text, bool atOnce) {
    if (!IsErrorEmailOn())
        return;
    EnterCriticalSection(&m_lock);
    if (m_clock() >= m_blockoutEnd) {
        m_pending.Append(text ? text : L"");
        m_pending.Append(L"\r\n");
        if (atOnce) {
            m_atOnce = true;
            SetEvent(m_hurry);
        }
        if (!IsRunning()) {
            ResetEvent(m_finished);
            if (!Start(THREAD_PRIORITY_LOWEST))
                SetEvent(m_finished);
        }
    }
    LeaveCriticalSection(&m_lock);
}

bool ErrorMailerThread::WaitFinished(DWORD milliseconds) {
    return WaitForSingleObject(m_finished, milliseconds) == WAIT_OBJECT_0;
}

void ErrorMailerThread::Run() {
    EnterCriticalSection(&m_lock);
    bool atOnce = m_atOnce;
    LeaveCriticalSection(&m_lock);
    int delay = GetErrorEmailDelay();
    if (!atOnce && delay > 0 && Wait(m_hurry, DWORD(delay) * 1000) == kWaitCancelled) {
        SetEvent(m_finished);
        return;
    }
    int blockout = ReadSettingInt(kErrorEmailSection, L"DelayAfterSending",
                                  kDefaultDelayAfterSending);
    EnterCriticalSection(&m_lock);
    m_blockoutEnd = m_clock() + time_t(blockout) * 60;
    LString lines;
    lines.AppendString(m_pending);
    m_pending.Assign(L"");
    m_atOnce = false;
    ResetEvent(m_hurry);
    LeaveCriticalSection(&m_lock);

    LString body(kBodyStart);
    body.AppendString(lines);
    body.Append(kBodyEnd);
    wchar_t recipient[260];
    ReadErrorEmailAddress(recipient);
    SendErrorEmail(*this, recipient, body.Text());
    SetEvent(m_finished);
}

void ErrorMailerThread::ShowError(const wchar_t* text) {
    LogPrintf(L"Sending Email: %s", text);
}

ErrorMailerThread& GetErrorMailer() {
    static ErrorMailerThread mailer;
    return mailer;
}

LWaitResult SendErrorEmail(LJobContext& job, const wchar_t* recipient, const wchar_t* body) {
    LMailMessage message(nullptr, recipient, kErrorEmailSubject, body);
    return message.Send(job);
}

void ReadErrorEmailAddress(wchar_t* out) {
    ReadSetting(kErrorEmailSection, L"Email", L"", out);
}

int GetErrorEmailDelay() {
    return ReadSettingInt(kErrorEmailSection, L"DelayAfterError", kDefaultDelayAfterError);
}

void SetErrorEmailOn(bool on) {
    WriteSettingBool(kErrorEmailSection, L"On", on);
}

bool IsErrorEmailOn() {
    return ReadSettingBool(kErrorEmailSection, L"On", false);
}
