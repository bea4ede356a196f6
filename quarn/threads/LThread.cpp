#include "quarn/threads/LThread.h"

#include "quarn/threads/LThreadBreadcrumbs.h"

LThread::LThread() : m_stopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    InitializeCriticalSection(&m_lock);
}

LThread::LThread(const char* name) : LThread() {
    m_name = name;
}

LThread::~LThread() {
    Stop();
    DeleteCriticalSection(&m_lock);
    if (m_stopEvent)
        CloseHandle(m_stopEvent);
}

bool LThread::Start(int priority) {
    EnterCriticalSection(&m_lock);
    bool started = true;
    if (!(m_thread && m_running)) {
        if (m_thread) {
            // Finished: its procedure may still be on its way out.
            WaitForSingleObject(m_thread, 1000);
            CloseHandle(m_thread);
            m_thread = nullptr;
        }
        ResetEvent(m_stopEvent);
        m_running = true;
        m_thread = CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr);
        if (m_thread) {
            SetThreadPriority(m_thread, priority);
        } else {
            m_running = false;
            started = false;
        }
    }
    LeaveCriticalSection(&m_lock);
    return started;
}

void LThread::RunWithBreadcrumb() {
    RegisterThreadBreadcrumb(m_name);
    Run();
    m_running = false;
    UnregisterThreadBreadcrumb();
}

DWORD WINAPI LThread::ThreadProc(void* self) {
    static_cast<LThread*>(self)->RunWithBreadcrumb();
    return 0;
}

void LThread::Stop() {
    if (!m_thread)
        return;
    SetEvent(m_stopEvent);
    if (GetThreadId(m_thread) == GetCurrentThreadId())
        return; // a thread cannot wait for itself; the owner's Stop collects it
    RaiseToCallerPriority();
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    m_thread = nullptr;
}

void LThread::RaiseToCallerPriority() {
    if (m_thread)
        SetThreadPriority(m_thread, GetThreadPriority(GetCurrentThread()));
}

bool LThread::IsCancelled() {
    return WaitForSingleObject(m_stopEvent, 0) == WAIT_OBJECT_0;
}

LWaitResult LThread::Sleep(DWORD milliseconds) {
    return WaitForSingleObject(m_stopEvent, milliseconds) == WAIT_OBJECT_0 ? kWaitCancelled
                                                                           : kWaitDone;
}

LWaitResult LThread::Wait(HANDLE handle, DWORD milliseconds) {
    // The stop event comes first, so it wins when both are signalled.
    HANDLE both[2] = {m_stopEvent, handle};
    DWORD result = WaitForMultipleObjects(2, both, FALSE, milliseconds);
    if (result == WAIT_OBJECT_0)
        return kWaitCancelled;
    if (result == WAIT_OBJECT_0 + 1 || result == WAIT_ABANDONED_0 + 1)
        return kWaitDone;
    return kWaitFailed;
}

LWaitResult LThread::WaitMany(const LWaitHandles& handles, DWORD milliseconds) {
    HANDLE all[LWaitHandles::kCapacity];
    DWORD count = 0;
    for (size_t i = 0; i < handles.count && count < LWaitHandles::kCapacity - 1; ++i)
        all[count++] = handles.handles[i];
    all[count] = m_stopEvent;
    DWORD result = WaitForMultipleObjects(count + 1, all, FALSE, milliseconds);
    if (result == WAIT_OBJECT_0 + count)
        return kWaitCancelled;
    if (result == WAIT_TIMEOUT || result == WAIT_FAILED)
        return kWaitFailed;
    return kWaitDone;
}

// Pooled threads.

DWORD WINAPI LPooledThread::PooledThreadProc(void* self) {
    LPooledThread* thread = static_cast<LPooledThread*>(self);
    thread->RunWithBreadcrumb();
    // Still listed and the list not collecting its threads: nobody else will collect this
    // one, so it goes itself. Otherwise StopAndDeleteAll owns it and waits on its handle,
    // which must stay open.
    LThreadList* owner = thread->m_owner;
    if (owner->UnlinkUnlessCollecting(thread)) {
        CloseHandle(thread->m_thread);
        thread->m_thread = nullptr;
        delete thread;
        owner->LeftByItself();
    }
    return 0;
}

LThreadList::LThreadList() {
    InitializeCriticalSection(&m_lock);
}

LThreadList::~LThreadList() {
    StopAndDeleteAll();
    DeleteCriticalSection(&m_lock);
}

bool LThreadList::StartThread(LPooledThread* thread) {
    EnterCriticalSection(&m_lock);
    thread->m_next = m_first;
    m_first = thread;
    thread->m_owner = this;
    thread->m_running = true;
    ResetEvent(thread->m_stopEvent);
    thread->m_thread = CreateThread(nullptr, 0, LPooledThread::PooledThreadProc, thread,
                                    CREATE_SUSPENDED, nullptr);
    bool created = thread->m_thread != nullptr;
    if (created) {
        SetThreadPriority(thread->m_thread, THREAD_PRIORITY_NORMAL);
        ResumeThread(thread->m_thread);
    }
    LeaveCriticalSection(&m_lock);
    if (!created) {
        thread->m_running = false;
        Remove(thread);
    }
    return created;
}

void LThreadList::SignalStopAll() {
    EnterCriticalSection(&m_lock);
    for (LPooledThread* t = m_first; t; t = t->m_next)
        SetEvent(t->m_stopEvent);
    LeaveCriticalSection(&m_lock);
}

void LThreadList::StopAndDeleteAll() {
    // While collecting, stopped threads leave themselves to this loop, so every thread has
    // ended and is deleted when it returns.
    EnterCriticalSection(&m_lock);
    m_collecting = true;
    LeaveCriticalSection(&m_lock);
    SignalStopAll();
    for (;;) {
        EnterCriticalSection(&m_lock);
        LPooledThread* thread = m_first;
        if (thread) {
            m_first = thread->m_next;
            thread->m_next = nullptr;
        }
        LeaveCriticalSection(&m_lock);
        if (!thread)
            break;
        thread->Stop();
        delete thread;
    }
    EnterCriticalSection(&m_lock);
    // A thread that unlinked itself just before collecting began may still be in its
    // destructor, which may use what the list's owner destroys next (a connection gives its
    // peer slot back to the server).
    while (m_leaving > 0)
        SleepConditionVariableCS(&m_noneLeaving, &m_lock, INFINITE);
    m_collecting = false;
    LeaveCriticalSection(&m_lock);
}

void LThreadList::Remove(LPooledThread* thread) {
    if (Unlink(thread))
        delete thread;
}

size_t LThreadList::Count() {
    EnterCriticalSection(&m_lock);
    size_t n = 0;
    for (LPooledThread* t = m_first; t; t = t->m_next)
        ++n;
    LeaveCriticalSection(&m_lock);
    return n;
}

bool LThreadList::Unlink(LPooledThread* thread) {
    EnterCriticalSection(&m_lock);
    bool found = false;
    for (LPooledThread** link = &m_first; *link; link = &(*link)->m_next) {
        if (*link == thread) {
            *link = thread->m_next;
            thread->m_next = nullptr;
            found = true;
            break;
        }
    }
    LeaveCriticalSection(&m_lock);
    return found;
}

bool LThreadList::UnlinkUnlessCollecting(LPooledThread* thread) {
    EnterCriticalSection(&m_lock);
    bool unlinked = !m_collecting && Unlink(thread);
    if (unlinked)
        ++m_leaving;
    LeaveCriticalSection(&m_lock);
    return unlinked;
}

void LThreadList::LeftByItself() {
    // Woken under the lock: the waiter cannot go on (and destroy the list) before this thread
    // has let go of it.
    EnterCriticalSection(&m_lock);
    if (--m_leaving == 0)
        WakeAllConditionVariable(&m_noneLeaving);
    LeaveCriticalSection(&m_lock);
}
