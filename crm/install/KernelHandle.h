#pragma once
// Owns a kernel handle (process, token, snapshot, event) and closes it once.

#include <windows.h>

class LKernelHandle {
public:
    LKernelHandle() = default;
    explicit LKernelHandle(HANDLE handle) : m_handle(handle) {}
    LKernelHandle(const LKernelHandle&) = delete;
    LKernelHandle& operator=(const LKernelHandle&) = delete;
    ~LKernelHandle() {
        if (IsValid())
            CloseHandle(m_handle);
    }
    HANDLE Get() const { return m_handle; }
    // For the calls that hand a new handle back through a pointer (the slot must be empty).
    HANDLE* Out() { return &m_handle; }
    bool IsValid() const { return m_handle && m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle = nullptr;
};
