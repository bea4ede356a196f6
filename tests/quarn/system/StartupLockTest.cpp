#include "quarn/system/RunningUnderWine.h"
#include "quarn/system/StartupLock.h"
#include "quarn/threads/LGlobalMutex.h"
#include "quarn/threads/LThread.h"

#include <gtest/gtest.h>

namespace {

// A peer start that holds the start-up mutex until stopped.
class PeerStart : public LThread {
public:
    PeerStart() : m_mutex(L"CorvaneStarting") {
        m_locked = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    ~PeerStart() override {
        Stop();
        CloseHandle(m_locked);
    }
    bool StartHolding() { return Start() && WaitForSingleObject(m_locked, 5000) == 0; }

protected:
    void Run() override {
        if (m_mutex.Lock(5000, this))
            SetEvent(m_locked);
        Sleep(INFINITE);
        m_mutex.Unlock();
    }

private:
    LGlobalMutex m_mutex;
    HANDLE m_locked;
};

} // namespace

TEST(StartupLock, AReleaseNeverHangsOnAPeerThatHoldsTheMutex) {
    PeerStart peer;
    ASSERT_TRUE(peer.StartHolding());
    EXPECT_FALSE(AcquireStartupLock(100)) << "the time-out lets the start go on";
    DWORD start = GetTickCount();
    ReleaseStartupLock();
    EXPECT_LT(GetTickCount() - start, 200u);

    peer.Stop();
    EXPECT_TRUE(AcquireStartupLock(5000));
    LGlobalMutex probe(L"CorvaneStarting");
    EXPECT_FALSE(probe.Lock(0)) << "held by the lock thread";
    ReleaseStartupLock();
    EXPECT_TRUE(probe.Lock(0)) << "let go";
    probe.Unlock();
}

TEST(IsRunningUnderWine, TheTestsRunUnderWine) {
    EXPECT_TRUE(IsRunningUnderWine());
    EXPECT_TRUE(IsRunningUnderWine()) << "the kept answer";
}
