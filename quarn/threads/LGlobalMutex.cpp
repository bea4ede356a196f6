#include "quarn/threads/LGlobalMutex.h"

#include "quarn/base/TextConvert.h"
#include "quarn/threads/LJobContext.h"

namespace {
constexpr DWORD kAccessRetryMs = 50;
}

LGlobalMutex::LGlobalMutex(const wchar_t* name) {
    FormatStringW(m_name, 260, L"Global\\%s", name);
}

LGlobalMutex::~LGlobalMutex() {
    Unlock();
}

bool LGlobalMutex::Lock(DWORD milliseconds, LJobContext* job) {
    if (m_handle)
        return true;
    DWORD remaining = milliseconds;
    HANDLE handle = nullptr;
    // Another user's mutex may refuse this user for a while (its owner's access list).
    for (;;) {
        handle = CreateMutexW(nullptr, FALSE, m_name);
        if (handle || GetLastError() != ERROR_ACCESS_DENIED)
            break;
        if (job) {
            if (job->Sleep(kAccessRetryMs) == kWaitCancelled)
                return false;
        } else {
            Sleep(kAccessRetryMs);
        }
        if (remaining != INFINITE) {
            remaining = remaining > kAccessRetryMs ? remaining - kAccessRetryMs : 0;
            if (remaining <= kAccessRetryMs)
                break;
        }
    }
    if (!handle)
        return false;
    bool taken;
    if (job) {
        taken = job->Wait(handle, remaining) == kWaitDone;
    } else {
        DWORD result = WaitForSingleObject(handle, remaining);
        taken = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    }
    if (!taken) {
        CloseHandle(handle);
        return false;
    }
    m_handle = handle;
    return true;
}

bool LGlobalMutex::Unlock() {
    if (!m_handle)
        return false;
    ReleaseMutex(m_handle);
    CloseHandle(m_handle);
    m_handle = nullptr;
    return true;
}
