#pragma once
// A peer that holds a global mutex on a thread of its own until stopped, as another copy of
// the program would.

#include "quarn/threads/LGlobalMutex.h"
#include "quarn/threads/LThread.h"

#include <string>

class MutexHolder : public LThread {
public:
    explicit MutexHolder(const std::wstring& name);
    ~MutexHolder() override;
    // Starts the thread and waits until it holds the mutex.
    bool StartAndLock();

protected:
    void Run() override;

private:
    LGlobalMutex m_mutex;
    HANDLE m_locked;
};
