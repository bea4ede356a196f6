#pragma once
// A named mutex in the global namespace ("Global\<name>"), shared by the service and the
// desktop sessions of every user.

#include <windows.h>

class LJobContext;

class LGlobalMutex {
public:
    explicit LGlobalMutex(const wchar_t* name);
    LGlobalMutex(const LGlobalMutex&) = delete;
    LGlobalMutex& operator=(const LGlobalMutex&) = delete;
    ~LGlobalMutex();

    // Takes the mutex within the time (INFINITE: no limit); an abandoned mutex counts as
    // taken. True at once when already held. While another user's mutex refuses access it
    // tries again every 50 ms. With a job, both the retries and the wait end as soon as the
    // job is cancelled (then false).
    bool Lock(DWORD milliseconds, LJobContext* job = nullptr);
    // Releases and closes; false when nothing was held.
    bool Unlock();

    bool IsHeld() const { return m_handle != nullptr; }
    const wchar_t* Name() const { return m_name; }

private:
    wchar_t m_name[260];
    HANDLE m_handle = nullptr;
};
