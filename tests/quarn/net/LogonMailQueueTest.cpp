#include "quarn/net/LogonMailQueue.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

std::atomic<int> g_attempts{0};
std::atomic<ULONGLONG> g_now{1000};

LWaitResult AlwaysFails(LJobContext&, const QueuedMail& mail) {
    EXPECT_STREQ(mail.subject.Text(), L"Corvane Customer Database: Logon Details");
    ++g_attempts;
    return kWaitFailed;
}

LWaitResult Succeeds(LJobContext&, const QueuedMail&) {
    ++g_attempts;
    return kWaitDone;
}

ULONGLONG TestClock() {
    return g_now;
}

} // namespace

TEST(LogonMailQueue, FailingMailIsTriedSixteenTimesThenDropped) {
    g_attempts = 0;
    LogonMailQueue queue;
    queue.SetSendFunction(AlwaysFails);
    queue.SetTickFunction(TestClock);
    queue.Queue(L"web.user@example.org", L"office@corvane.example", L"Your password is ...");
    ASSERT_TRUE(queue.WaitIdle(5000));
    for (int i = 0; i < 40 && g_attempts < 16; ++i) {
        // Each retry waits attempts x 10 minutes: move the clock past the longest delay.
        for (int wait = 0; wait < 100 && queue.RetryCount() == 0 && g_attempts < 16; ++wait)
            Sleep(10);
        g_now += 16 * LogonMailQueue::kRetryStep;
        queue.Wake();
        Sleep(20);
    }
    for (int wait = 0; wait < 100 && queue.RetryCount() != 0; ++wait)
        Sleep(10);
    EXPECT_EQ(g_attempts, LogonMailQueue::kMaxAttempts);
    EXPECT_EQ(queue.RetryCount(), 0);
    g_now += 16 * LogonMailQueue::kRetryStep;
    queue.Wake();
    Sleep(100);
    EXPECT_EQ(g_attempts, LogonMailQueue::kMaxAttempts);
}

TEST(LogonMailQueue, RetryWaitsForItsDelay) {
    g_attempts = 0;
    LogonMailQueue queue;
    queue.SetSendFunction(AlwaysFails);
    queue.SetTickFunction(TestClock);
    queue.Queue(L"web.user@example.org", L"", L"body");
    ASSERT_TRUE(queue.WaitIdle(5000));
    for (int wait = 0; wait < 200 && queue.RetryCount() == 0; ++wait)
        Sleep(10);
    ASSERT_EQ(g_attempts, 1);
    g_now += LogonMailQueue::kRetryStep - 1; // not yet due
    queue.Wake();
    Sleep(100);
    EXPECT_EQ(g_attempts, 1);
    g_now += 1;
    queue.Wake();
    for (int wait = 0; wait < 200 && g_attempts < 2; ++wait)
        Sleep(10);
    EXPECT_EQ(g_attempts, 2);
}

TEST(LogonMailQueue, SentMailIsNotRetried) {
    g_attempts = 0;
    LogonMailQueue queue;
    queue.SetSendFunction(Succeeds);
    queue.Queue(L"a@example.org", L"", L"one");
    queue.Queue(L"b@example.org", L"", L"two");
    ASSERT_TRUE(queue.WaitIdle(5000));
    for (int wait = 0; wait < 200 && g_attempts < 2; ++wait)
        Sleep(10);
    EXPECT_EQ(g_attempts, 2);
    EXPECT_EQ(queue.RetryCount(), 0);
}
