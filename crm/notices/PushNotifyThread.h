#pragma once
// The maker's notices in the main window's notification bar. The worker "LPNC" fetches the
// notices file at most once in 7 days (else it reads the cached copy), picks the first notice
// that is due while the main window is in front without a modal dialog, and posts command
// 810; the GUI thread then shows it in the bar, whose buttons send 811 and 812 and whose close
// box sends 813.

#include "crm/main/InfoBar.h"
#include "quarn/install/PushNotices.h"
#include "quarn/threads/LThread.h"
#include "quarn/ui/frame/FrameParts.h"

#include <cstdint>

// What the worker asks of its surroundings; tests replace the clock and the window's state.
class LPushNotifyHost {
public:
    virtual ~LPushNotifyHost() = default;
    virtual int64_t Now();
    // Waits on the thread's stop event; true when the thread was asked to stop.
    virtual bool WaitForStop(LThread& thread, DWORD milliseconds);
    // The main window is the foreground window and no modal dialog is open over it.
    virtual bool IsFrameReady(HWND frame);
    virtual int WindowsVersion();
    // Where the notices file is cached.
    virtual bool NoticesFilePath(wchar_t* out260);
};

enum : int {
    kNoticeShowCommand = 810,
    kNoticeButton1Command = 811,
    kNoticeButton2Command = 812,
    kNoticeCloseCommand = 813,
};

// The first look 300 s after the start, the file at most every 7 days, a new look for a due
// notice every 60 s.
constexpr DWORD kNoticeFirstWaitMs = 300000;
constexpr int64_t kNoticePollSeconds = 604800;
constexpr DWORD kNoticeRetryWaitMs = 60000;

class LPushNotifyThread : public LThread, public LFramePushNotify {
public:
    // The host (kept by the caller) defaults to the real clock and window.
    explicit LPushNotifyThread(LPushNotifyHost* host = nullptr);
    ~LPushNotifyThread() override;

    // The bar the notices show in (the main window's).
    void AttachBar(InfoBar* bar) { m_bar = bar; }

    void SetOwnerWindow(HWND frame) override;
    void Start(int priority) override;
    void SignalStop() override;
    bool OnCommand(int commandId) override;

    // The notice waiting for 810 (empty id when none).
    LPushNotice PendingNotice();

protected:
    void Run() override;

private:
    // The cached notices file, fetched first when the last attempt is 7 days old.
    bool ObtainNoticesFile(wchar_t* path);
    // Posts the first due notice; false when none was due or the window was not ready.
    bool OfferDueNotice(const std::vector<LPushNotice>& notices);
    // Hands the pending notice over and clears it.
    LPushNotice TakePending();
    void RunButton(int index);
    bool InstallOfferedProgram(const LNoticeButton& button);
    HWND Owner();

    LPushNotifyHost m_defaultHost;
    LPushNotifyHost* m_host;
    InfoBar* m_bar = nullptr;
    CRITICAL_SECTION m_lock;
    HWND m_owner = nullptr;
    LPushNotice m_pending;
};
