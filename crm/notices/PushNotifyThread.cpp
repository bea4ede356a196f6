#include <winsock2.h> // before windows.h, for the HTTP client

#include "crm/notices/PushNotifyThread.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LFileSystem.h"
#include "quarn/files/SpecialFolders.h"
#include "quarn/net/HttpClient.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/WindowsVersion.h"

#include <ctime>
#include <cwchar>

namespace {

constexpr wchar_t kNoticesSection[] = L"PushNotifications";

class LockScope {
public:
    explicit LockScope(CRITICAL_SECTION& lock) : m_lock(lock) { EnterCriticalSection(&m_lock); }
    ~LockScope() { LeaveCriticalSection(&m_lock); }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

private:
    CRITICAL_SECTION& m_lock;
};

bool ReadNotices(const wchar_t* path, LByteBuffer& bytes) {
    LFileHandle file(OpenFileForReading(path, 3000));
    return file.IsOpen() && ReadWholeFile(file.Get(), bytes);
}

} // namespace

int64_t LPushNotifyHost::Now() {
    return int64_t(time(nullptr));
}

bool LPushNotifyHost::WaitForStop(LThread& thread, DWORD milliseconds) {
    return thread.Sleep(milliseconds) == kWaitCancelled;
}

bool LPushNotifyHost::IsFrameReady(HWND frame) {
    // A modal dialog disables its owner.
    return frame && GetForegroundWindow() == frame && IsWindowEnabled(frame);
}

int LPushNotifyHost::WindowsVersion() {
    unsigned major = 0, minor = 0;
    GetWindowsVersion(&major, &minor);
    return int(major * 100 + minor);
}

// The user's data folder + "notifications-en.txt".
bool LPushNotifyHost::NoticesFilePath(wchar_t* out260) {
    wchar_t folder[MAX_PATH];
    if (!GetUserDataFolder(folder))
        return false;
    return swprintf(out260, MAX_PATH, L"%ls\\notifications-en.txt", folder) > 0;
}

LPushNotifyThread::LPushNotifyThread(LPushNotifyHost* host)
    : LThread("LPNC"), m_host(host ? host : &m_defaultHost) {
    InitializeCriticalSection(&m_lock);
}

LPushNotifyThread::~LPushNotifyThread() {
    SetOwnerWindow(nullptr);
    Stop();
    DeleteCriticalSection(&m_lock);
}

void LPushNotifyThread::SetOwnerWindow(HWND frame) {
    LockScope lock(m_lock);
    m_owner = frame;
}

HWND LPushNotifyThread::Owner() {
    LockScope lock(m_lock);
    return m_owner;
}

void LPushNotifyThread::Start(int priority) {
    LThread::Start(priority);
}

void LPushNotifyThread::SignalStop() {
    SetEvent(StopEvent());
}

LPushNotice LPushNotifyThread::PendingNotice() {
    LockScope lock(m_lock);
    return m_pending;
}

LPushNotice LPushNotifyThread::TakePending() {
    LockScope lock(m_lock);
    LPushNotice notice = m_pending;
    m_pending = LPushNotice();
    return notice;
}

bool LPushNotifyThread::ObtainNoticesFile(wchar_t* path) {
    if (!m_host->NoticesFilePath(path))
        return false;
    int64_t polled = ReadUserSettingInt64(kNoticesSection, L"Polled");
    int64_t now = m_host->Now();
    if (polled != 0 && polled + kNoticePollSeconds >= now)
        return FileExists(path);

    wchar_t temporary[MAX_PATH];
    MakeTempFilePath(temporary);
    LString url;
    MakerNotificationsUrl(url);
    LUtf8Temp narrow(url.Text());
    LWaitResult got = HttpDownloadToFile(*this, narrow.Text(), temporary, true);
    bool ready = false;
    if (got != kWaitCancelled) {
        // Also after a failed attempt: the next one is a week away.
        WriteUserSettingInt64(kNoticesSection, L"Polled", now);
        ready = got == kWaitDone &&
                MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
    }
    if (FileExists(temporary))
        DeleteFileRetry(500, temporary);
    return ready;
}

bool LPushNotifyThread::OfferDueNotice(const std::vector<LPushNotice>& notices) {
    LNoticeContext context;
    context.now = m_host->Now();
    context.windowsVersion = m_host->WindowsVersion();
    for (const LPushNotice& notice : notices) {
        if (IsCancelled())
            return false;
        LNoticeState state;
        ReadNoticeState(notice.id.Text(), state);
        if (!notice.IsValid() || !IsPushNoticeDue(notice, state, context))
            continue;
        LockScope lock(m_lock);
        if (!m_owner || !m_host->IsFrameReady(m_owner))
            return false;
        m_pending = notice;
        // Posted, never sent: the window may be waiting for this thread to stop.
        return PostMessageW(m_owner, WM_COMMAND, kNoticeShowCommand, 0) != FALSE;
    }
    return false;
}

void LPushNotifyThread::Run() {
    if (m_host->WaitForStop(*this, kNoticeFirstWaitMs))
        return;
    wchar_t path[MAX_PATH];
    if (!ObtainNoticesFile(path))
        return;
    LByteBuffer bytes;
    if (!ReadNotices(path, bytes))
        return;
    std::vector<LPushNotice> notices;
    ParsePushNotices(reinterpret_cast<const char*>(bytes.Data()), bytes.Length(), notices, this);
    while (!IsCancelled()) {
        if (OfferDueNotice(notices))
            return;
        if (m_host->WaitForStop(*this, kNoticeRetryWaitMs))
            return;
    }
}
