#include "quarn/service/LNamedPipe.h"

#include "quarn/service/PipeMessage.h"

#include <sddl.h>

#include <cstring>

namespace {
constexpr DWORD kPipeDefaultTimeoutMs = 3000;
}

LNamedPipe::LNamedPipe() {
    m_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    memset(&m_overlapped, 0, sizeof m_overlapped);
    m_overlapped.hEvent = m_event;
}

LNamedPipe::~LNamedPipe() {
    Disconnect();
    if (m_event)
        CloseHandle(m_event);
}

bool LNamedPipe::Connect(const wchar_t* name) {
    Close();
    wchar_t path[260];
    FormatPipePath(path, name);
    // While every instance is busy, wait for a free one; another client may take it first,
    // so the waiting goes on until the pipe's default time-out is used up, not just once.
    ULONGLONG deadline = GetTickCount64() + kPipeDefaultTimeoutMs;
    for (;;) {
        HANDLE handle = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OVERLAPPED, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            Adopt(handle);
            return true;
        }
        ULONGLONG now = GetTickCount64();
        if (GetLastError() != ERROR_PIPE_BUSY || now >= deadline)
            return false;
        if (!WaitNamedPipeW(path, static_cast<DWORD>(deadline - now)))
            Sleep(10);
    }
}

bool LNamedPipe::CreateClient(const wchar_t* name) {
    if (m_event)
        CloseHandle(m_event);
    m_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    memset(&m_overlapped, 0, sizeof m_overlapped);
    m_overlapped.hEvent = m_event;
    return Connect(name);
}

bool LNamedPipe::IsConnected() {
    DWORD available = 0;
    return IsValid() && PeekNamedPipe(m_handle, nullptr, 0, nullptr, &available, nullptr);
}

LWaitResult LNamedPipe::Finish(DWORD milliseconds, LJobContext& job, DWORD* transferred) {
    LWaitResult waited = job.Wait(m_event, milliseconds);
    if (waited != kWaitDone) {
        // The record and the buffer must not be used by the system once this returns.
        CancelIoEx(m_handle, &m_overlapped);
        GetOverlappedResult(m_handle, &m_overlapped, transferred, TRUE);
        return waited;
    }
    if (!GetOverlappedResult(m_handle, &m_overlapped, transferred, FALSE))
        return kWaitFailed;
    return kWaitDone;
}

LWaitResult LNamedPipe::Transfer(char* bytes, size_t length, DWORD milliseconds, LJobContext& job,
                                 bool write) {
    if (!IsValid())
        return kWaitFailed;
    while (length > 0) {
        ResetEvent(m_event);
        DWORD done = 0;
        DWORD n = static_cast<DWORD>(length);
        BOOL finished = write ? WriteFile(m_handle, bytes, n, &done, &m_overlapped)
                              : ReadFile(m_handle, bytes, n, &done, &m_overlapped);
        if (!finished) {
            if (GetLastError() != ERROR_IO_PENDING)
                return kWaitFailed;
            LWaitResult waited = Finish(milliseconds, job, &done);
            if (waited != kWaitDone)
                return waited;
        } else if (!GetOverlappedResult(m_handle, &m_overlapped, &done, FALSE)) {
            return kWaitFailed;
        }
        if (done == 0)
            return kWaitFailed;
        bytes += done;
        length -= done;
    }
    return kWaitDone;
}

LWaitResult LNamedPipe::Write(const void* bytes, size_t length, DWORD milliseconds,
                              LJobContext& job) {
    // WriteFile only reads the buffer.
    return Transfer(static_cast<char*>(const_cast<void*>(bytes)), length, milliseconds, job, true);
}

LWaitResult LNamedPipe::Read(void* buffer, size_t length, DWORD milliseconds, LJobContext& job) {
    return Transfer(static_cast<char*>(buffer), length, milliseconds, job, false);
}

LWaitResult LNamedPipe::AcceptClient(LJobContext& job) {
    if (!IsValid())
        return kWaitFailed;
    ResetEvent(m_event);
    if (ConnectNamedPipe(m_handle, &m_overlapped))
        return kWaitDone;
    switch (GetLastError()) {
    case ERROR_PIPE_CONNECTED:
        SetEvent(m_event);
        return kWaitDone;
    case ERROR_IO_PENDING: {
        DWORD unused = 0;
        return Finish(INFINITE, job, &unused);
    }
    default:
        return kWaitFailed;
    }
}

// No FlushFileBuffers before closing: it waits, without a limit, until the peer has read
// everything, so a peer that stopped reading would hold this thread (and a shut-down) for
// good. Bytes already written stay readable by the peer after the close.
void LNamedPipe::Close() {
    if (IsValid() && m_owned)
        CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
    m_owned = true;
}

void LNamedPipe::Disconnect() {
    if (IsValid() && m_owned)
        DisconnectNamedPipe(m_handle);
    Close();
}

void LNamedPipe::CloseAndDelete(LNamedPipe* pipe) {
    if (!pipe)
        return;
    pipe->Close();
    delete pipe;
}

void LNamedPipe::Adopt(HANDLE handle) {
    Close();
    m_handle = handle ? handle : INVALID_HANDLE_VALUE;
    m_owned = true;
}

HANDLE LNamedPipe::Release() {
    HANDLE handle = m_handle;
    m_handle = INVALID_HANDLE_VALUE;
    m_owned = true;
    return handle;
}

void LNamedPipe::Borrow(HANDLE handle) {
    Close();
    m_handle = handle ? handle : INVALID_HANDLE_VALUE;
    m_owned = false;
}

HANDLE CreateServicePipe(const wchar_t* name) {
    wchar_t path[260];
    FormatPipePath(path, name);
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, nullptr, FALSE};
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // System and administrators full access, authenticated users read and write.
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:(A;;GA;;;SY)(A;;GA;;;BA)(A;;GRGW;;;AU)", SDDL_REVISION_1, &descriptor, nullptr))
        attributes.lpSecurityDescriptor = descriptor;
    HANDLE handle = CreateNamedPipeW(path, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                     PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT |
                                         PIPE_REJECT_REMOTE_CLIENTS,
                                     255, 65536, 65536, kPipeDefaultTimeoutMs, &attributes);
    if (descriptor)
        LocalFree(descriptor);
    return handle;
}
