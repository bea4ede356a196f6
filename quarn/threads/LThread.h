#pragma once
// Worker thread base: a named thread with a stop event, implementing LJobContext on that
// event so that its Run code can sleep and wait and still stop at once when asked.

#include "quarn/threads/LJobContext.h"

#include <windows.h>

class LThreadList;

class LThread : public LJobContext {
public:
    LThread();
    // The name (narrow, may be null) tags the thread's crash breadcrumb; it is not copied.
    explicit LThread(const char* name);
    LThread(const LThread&) = delete;
    LThread& operator=(const LThread&) = delete;
    // Stops a running thread first. A derived class whose Run uses its own members stops the
    // thread in its own destructor, before those members go.
    ~LThread() override;

    // Starts Run on a new thread unless it is already running; a finished thread's handle is
    // closed first. False when the thread could not be created.
    bool Start(int priority = THREAD_PRIORITY_NORMAL);
    // Sets the stop event and waits, without a time limit, for Run to end.
    void Stop();
    // Lets a low-priority worker finish quickly once the caller waits for it.
    void RaiseToCallerPriority();

    bool IsRunning() const { return m_running; }
    bool IsStarted() const { return m_thread != nullptr; }
    HANDLE StopEvent() const { return m_stopEvent; }
    const char* Name() const { return m_name; }

    // Stop event set: 1; else 0.
    bool IsCancelled() override;
    LWaitResult Sleep(DWORD milliseconds) override;
    // The stop event wins when both it and the handle are signalled.
    LWaitResult Wait(HANDLE handle, DWORD milliseconds) override;
    LWaitResult WaitMany(const LWaitHandles& handles, DWORD milliseconds) override;

protected:
    virtual void Run() = 0;

private:
    friend class LThreadList;
    friend class LPooledThread;
    static DWORD WINAPI ThreadProc(void* self);
    // Run between the breadcrumb's registration and removal; clears the running flag.
    void RunWithBreadcrumb();

    HANDLE m_thread = nullptr;
    volatile bool m_running = false;
    HANDLE m_stopEvent;
    CRITICAL_SECTION m_lock;
    const char* m_name = nullptr;
};

// A short-lived thread owned by an LThreadList: when its Run ends by itself it leaves the
// list and deletes itself.
class LPooledThread : public LThread {
public:
    LPooledThread() = default;
    // Waits for a running thread before its members go.
    ~LPooledThread() override { Stop(); }
    explicit LPooledThread(const char* name) : LThread(name) {}

private:
    friend class LThreadList;
    static DWORD WINAPI PooledThreadProc(void* self);

    LPooledThread* m_next = nullptr;
    LThreadList* m_owner = nullptr;
};

class LThreadList {
public:
    LThreadList();
    LThreadList(const LThreadList&) = delete;
    LThreadList& operator=(const LThreadList&) = delete;
    ~LThreadList();

    // Takes ownership of a heap thread, links it and starts it at normal priority. False
    // (and the thread deleted) when it could not be created.
    bool StartThread(LPooledThread* thread);
    void SignalStopAll();
    // Stops every thread still listed and deletes it; also waits for threads that left the
    // list by themselves and are still deleting themselves, so that nothing a thread's
    // destructor uses goes while it runs.
    void StopAndDeleteAll();
    // Unlinks and deletes the thread when it is still listed.
    void Remove(LPooledThread* thread);
    size_t Count();

private:
    friend class LPooledThread;
    bool Unlink(LPooledThread* thread);
    // Unlinks a thread whose Run has ended and counts it as leaving, unless the list is
    // collecting its threads; LeftByItself ends the count once it has been deleted.
    bool UnlinkUnlessCollecting(LPooledThread* thread);
    void LeftByItself();

    CRITICAL_SECTION m_lock;
    CONDITION_VARIABLE m_noneLeaving = CONDITION_VARIABLE_INIT;
    LPooledThread* m_first = nullptr;
    size_t m_leaving = 0;
    bool m_collecting = false;
};
