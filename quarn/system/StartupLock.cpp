#include "quarn/system/StartupLock.h"

#include "quarn/threads/LGlobalMutex.h"
#include "quarn/threads/LThread.h"

namespace {

class StartupLockThread : public LThread {
public:
    StartupLockThread()
        : LThread("StLk"), m_mutex(L"CorvaneStarting"),
          m_acquired(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~StartupLockThread() override {
        Stop();
        CloseHandle(m_acquired);
    }

    HANDLE AcquiredEvent() const { return m_acquired; }

protected:
    void Run() override {
        // Both the mutex wait and its access-denied retries end on the stop event, so a
        // release never hangs on a peer that keeps the mutex.
        if (!m_mutex.Lock(INFINITE, this))
            return;
        SetEvent(m_acquired);
        Sleep(INFINITE); // until stopped
        m_mutex.Unlock();
    }

private:
    LGlobalMutex m_mutex;
    HANDLE m_acquired;
};

// Made before the entry runs, stopped at exit.
StartupLockThread g_startupLock;

} // namespace

bool AcquireStartupLock(DWORD waitMs) {
    g_startupLock.Start(THREAD_PRIORITY_NORMAL);
    return WaitForSingleObject(g_startupLock.AcquiredEvent(), waitMs) == WAIT_OBJECT_0;
}

void ReleaseStartupLock() {
    g_startupLock.Stop();
    ResetEvent(g_startupLock.AcquiredEvent());
}
