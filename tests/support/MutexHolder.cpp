#include "MutexHolder.h"

MutexHolder::MutexHolder(const std::wstring& name)
    : m_mutex(name.c_str()), m_locked(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

MutexHolder::~MutexHolder() {
    Stop();
    CloseHandle(m_locked);
}

bool MutexHolder::StartAndLock() {
    return Start() && WaitForSingleObject(m_locked, 5000) == WAIT_OBJECT_0;
}

void MutexHolder::Run() {
    if (m_mutex.Lock(INFINITE, this))
        SetEvent(m_locked);
    Sleep(INFINITE); // until stopped
    m_mutex.Unlock();
}
