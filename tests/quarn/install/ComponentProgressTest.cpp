#include "quarn/install/ComponentProgress.h"

#include <gtest/gtest.h>

namespace {

int g_ticks = 0;

void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) {
    ++g_ticks;
}

} // namespace

// The wait after a setup the suite started has no dialog of its own: the owner's messages
// (here a thread timer) must keep flowing while it sleeps.
TEST(PumpingJobContext, DispatchesTheThreadsMessagesWhileItSleeps) {
    g_ticks = 0;
    UINT_PTR timer = SetTimer(nullptr, 0, 20, CountTick);
    ASSERT_NE(timer, 0u);
    LPumpingJobContext job;
    DWORD start = GetTickCount();
    EXPECT_EQ(job.Sleep(300), kWaitDone);
    EXPECT_GE(GetTickCount() - start, 290u);
    KillTimer(nullptr, timer);
    EXPECT_GT(g_ticks, 0);
    EXPECT_FALSE(job.IsCancelled());
}
