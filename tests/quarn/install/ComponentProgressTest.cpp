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

// A quit during the wait ends it, and stays for the thread's own loop.
TEST(PumpingJobContext, AQuitEndsTheWaitAndStaysQueued) {
    LPumpingJobContext job;
    PostQuitMessage(7);
    DWORD start = GetTickCount();
    EXPECT_EQ(job.Sleep(5000), kWaitCancelled);
    EXPECT_LT(GetTickCount() - start, 2000u);
    EXPECT_TRUE(job.IsCancelled());
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}
