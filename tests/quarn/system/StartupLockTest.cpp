#include "quarn/system/RunningUnderWine.h"
#include "quarn/system/StartupLock.h"
#include "quarn/threads/LGlobalMutex.h"
#include "support/MutexHolder.h"

#include <gtest/gtest.h>

TEST(StartupLock, AReleaseNeverHangsOnAPeerThatHoldsTheMutex) {
    MutexHolder peer(L"CorvaneStarting");
    ASSERT_TRUE(peer.StartAndLock());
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
