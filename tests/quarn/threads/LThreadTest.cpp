#include "quarn/threads/LThread.h"
#include "support/net/RecordingJob.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Counts its runs; each run waits on an event (or the stop event) with the given time.
class WaitingThread : public LThread {
public:
    explicit WaitingThread(DWORD waitMs = INFINITE) : LThread("Test"), m_waitMs(waitMs) {
        m_release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    ~WaitingThread() override {
        Stop();
        CloseHandle(m_release);
    }

    void Release() { SetEvent(m_release); }

    std::atomic<int> runs{0};
    std::atomic<int> result{-1};
    std::atomic<DWORD> endTick{0};

protected:
    void Run() override {
        ++runs;
        result = Wait(m_release, m_waitMs);
        endTick = GetTickCount();
    }

private:
    HANDLE m_release;
    DWORD m_waitMs;
};

} // namespace

TEST(LThread, AJobCancelledWhileItWaitsReturnsCancelledWithin200ms) {
    WaitingThread thread;
    ASSERT_TRUE(thread.Start());
    Sleep(50); // let it reach its wait
    DWORD start = GetTickCount();
    thread.Stop();
    DWORD elapsed = GetTickCount() - start;
    EXPECT_EQ(thread.result, kWaitCancelled);
    EXPECT_LT(thread.endTick - start, 200u);
    EXPECT_LT(elapsed, 200u);
    EXPECT_FALSE(thread.IsStarted());
}

TEST(LThread, StartOnARunningThreadDoesNothingAndAfterItFinishedStartsANewRun) {
    WaitingThread thread;
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(thread.Start());
    Sleep(50);
    EXPECT_EQ(thread.runs, 1);
    EXPECT_TRUE(thread.IsRunning());

    thread.Release();
    DWORD start = GetTickCount();
    while (thread.IsRunning() && GetTickCount() - start < 2000)
        Sleep(5);
    ASSERT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.result, kWaitDone);

    // The event stays set, so the second run ends at once; its stop event was cleared.
    thread.Stop();
    ASSERT_TRUE(thread.Start());
    start = GetTickCount();
    while (thread.IsRunning() && GetTickCount() - start < 2000)
        Sleep(5);
    EXPECT_EQ(thread.runs, 2);
    EXPECT_EQ(thread.result, kWaitDone);
}

TEST(LThread, WaitResults) {
    // A thread object that is not started still answers waits on the caller's thread.
    WaitingThread waiter;
    HANDLE handle = CreateEventW(nullptr, TRUE, FALSE, nullptr);

    EXPECT_EQ(waiter.Wait(handle, 20), kWaitFailed) << "time-out";
    SetEvent(handle);
    EXPECT_EQ(waiter.Wait(handle, 20), kWaitDone) << "handle";
    SetEvent(waiter.StopEvent());
    EXPECT_EQ(waiter.Wait(handle, 20), kWaitCancelled) << "both signalled: the stop wins";
    EXPECT_TRUE(waiter.IsCancelled());
    EXPECT_EQ(waiter.Sleep(1000), kWaitCancelled);
    ResetEvent(waiter.StopEvent());
    EXPECT_EQ(waiter.Sleep(1), kWaitDone);
    EXPECT_FALSE(waiter.IsCancelled());
    CloseHandle(handle);
}

TEST(LThread, WaitManyWith63CallerHandlesStillSeesTheStopEvent) {
    WaitingThread waiter;
    LWaitHandles handles;
    HANDLE events[63];
    for (HANDLE& e : events) {
        e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        ASSERT_TRUE(handles.Add(e));
    }
    EXPECT_EQ(waiter.WaitMany(handles, 10), kWaitFailed);
    SetEvent(events[62]);
    EXPECT_EQ(waiter.WaitMany(handles, 10), kWaitDone);
    ResetEvent(events[62]);
    SetEvent(waiter.StopEvent());
    EXPECT_EQ(waiter.WaitMany(handles, 1000), kWaitCancelled);
    for (HANDLE e : events)
        CloseHandle(e);
}

TEST(LPlainJobContext, WaitsAnswerDoneOrFailed) {
    LPlainJobContext job;
    HANDLE handle = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_FALSE(job.IsCancelled());
    EXPECT_EQ(job.Wait(handle, 10), kWaitFailed);
    LWaitHandles handles;
    handles.Add(handle);
    EXPECT_EQ(job.WaitMany(handles, 10), kWaitFailed);
    SetEvent(handle);
    EXPECT_EQ(job.Wait(handle, 10), kWaitDone);
    EXPECT_EQ(job.WaitMany(handles, 10), kWaitDone);
    EXPECT_EQ(job.Sleep(1), kWaitDone);
    EXPECT_TRUE(IsEventSignalled(handle));
    ResetEvent(handle);
    EXPECT_FALSE(IsEventSignalled(handle));
    EXPECT_FALSE(WaitEvent(handle, 10));
    CloseHandle(handle);
}

TEST(LJobContext, ReportJobErrorFFormatsIntoShowError) {
    RecordingJob job;
    ReportJobErrorF(job, L"Cannot open %s (error %d)", L"a.dat", 32);
    EXPECT_EQ(job.LastError(), L"Cannot open a.dat (error 32)");

    std::wstring huge(20000, L'x');
    ReportJobErrorF(job, L"%s", huge.c_str());
    EXPECT_EQ(job.LastError().size(), 8191u);
}

// Pooled threads.

namespace {

// Counts its deletion, after taking deleteMs in its destructor (as a connection closing its
// socket and giving back its slot does).
class PooledWorker : public LPooledThread {
public:
    PooledWorker(std::atomic<int>& deleted, bool waitForStop, DWORD deleteMs = 0)
        : m_deleted(deleted), m_waitForStop(waitForStop), m_deleteMs(deleteMs) {}
    ~PooledWorker() override {
        Stop();
        if (m_deleteMs)
            ::Sleep(m_deleteMs);
        ++m_deleted;
    }

protected:
    void Run() override {
        if (m_waitForStop)
            Sleep(INFINITE);
    }

private:
    std::atomic<int>& m_deleted;
    bool m_waitForStop;
    DWORD m_deleteMs;
};

} // namespace

TEST(LThreadList, APooledThreadThatEndsByItselfLeavesTheListAndIsDeleted) {
    std::atomic<int> deleted{0};
    LThreadList list;
    ASSERT_TRUE(list.StartThread(new PooledWorker(deleted, false)));
    DWORD start = GetTickCount();
    while ((list.Count() != 0 || deleted != 1) && GetTickCount() - start < 2000)
        Sleep(5);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(deleted, 1);
    list.StopAndDeleteAll(); // nothing left to stop
    EXPECT_EQ(deleted, 1);
}

TEST(LThreadList, StopAndDeleteAllStopsEveryWaitingThread) {
    std::atomic<int> deleted{0};
    {
        LThreadList list;
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(list.StartThread(new PooledWorker(deleted, true)));
        Sleep(20);
        EXPECT_EQ(list.Count(), 10u);
        DWORD start = GetTickCount();
        list.StopAndDeleteAll();
        EXPECT_LT(GetTickCount() - start, 1000u);
        EXPECT_EQ(list.Count(), 0u);
        EXPECT_EQ(deleted, 10);
        // Threads that race their own end with the list's stop are deleted exactly once.
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(list.StartThread(new PooledWorker(deleted, false)));
    }
    // The list's end waited for those that ended by themselves and were deleting themselves.
    EXPECT_EQ(deleted, 60);
}

TEST(LThreadList, StopAndDeleteAllWaitsForAThreadStillDeletingItself) {
    // The thread has left the list by itself and is in its destructor when the list is
    // emptied: the list's owner may destroy what that destructor uses once this returns.
    std::atomic<int> deleted{0};
    LThreadList list;
    ASSERT_TRUE(list.StartThread(new PooledWorker(deleted, false, 500)));
    DWORD start = GetTickCount();
    while (list.Count() != 0 && GetTickCount() - start < 2000)
        Sleep(1);
    ASSERT_EQ(list.Count(), 0u);
    list.StopAndDeleteAll();
    EXPECT_EQ(deleted, 1);
}

TEST(LThreadList, RemoveStopsAndDeletesAListedThread) {
    std::atomic<int> deleted{0};
    LThreadList list;
    auto* worker = new PooledWorker(deleted, true);
    ASSERT_TRUE(list.StartThread(worker));
    list.Remove(worker); // stops and deletes it
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(list.Count(), 0u);
}
