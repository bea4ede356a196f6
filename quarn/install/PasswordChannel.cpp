#include "quarn/install/PasswordChannel.h"

#include "quarn/base/RandomText.h"
#include "quarn/base/TextConvert.h"

namespace {

constexpr DWORD kMaxPasswordChars = 256;

DWORD Remaining(ULONGLONG deadline) {
    ULONGLONG now = GetTickCount64();
    return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

// Waits for an overlapped call that may have gone pending; cancels it when the time is up.
bool FinishOverlapped(HANDLE handle, OVERLAPPED* overlapped, BOOL started, DWORD timeoutMs,
                      DWORD* transferred) {
    if (!started && GetLastError() != ERROR_IO_PENDING)
        return false;
    if (WaitForSingleObject(overlapped->hEvent, timeoutMs) != WAIT_OBJECT_0) {
        CancelIoEx(handle, overlapped);
        GetOverlappedResult(handle, overlapped, transferred, TRUE);
        return false;
    }
    return GetOverlappedResult(handle, overlapped, transferred, FALSE) != FALSE;
}

bool Transfer(HANDLE handle, HANDLE event, void* bytes, DWORD length, bool write,
              ULONGLONG deadline) {
    char* at = static_cast<char*>(bytes);
    while (length > 0) {
        OVERLAPPED overlapped = {};
        overlapped.hEvent = event;
        ResetEvent(event);
        DWORD done = 0;
        BOOL started = write ? WriteFile(handle, at, length, nullptr, &overlapped)
                             : ReadFile(handle, at, length, nullptr, &overlapped);
        if (!FinishOverlapped(handle, &overlapped, started, Remaining(deadline), &done) ||
            done == 0)
            return false;
        at += done;
        length -= done;
    }
    return true;
}

bool WaitForClient(HANDLE pipe, HANDLE event, ULONGLONG deadline) {
    OVERLAPPED overlapped = {};
    overlapped.hEvent = event;
    ResetEvent(event);
    if (ConnectNamedPipe(pipe, &overlapped))
        return true;
    if (GetLastError() == ERROR_PIPE_CONNECTED)
        return true;
    DWORD ignored = 0;
    return FinishOverlapped(pipe, &overlapped, FALSE, Remaining(deadline), &ignored);
}

std::wstring PipePath(const std::wstring& name) {
    return L"\\\\.\\pipe\\" + name;
}

} // namespace

LPasswordChannel::~LPasswordChannel() {
    if (m_pipe != INVALID_HANDLE_VALUE)
        CloseHandle(m_pipe);
    if (m_event)
        CloseHandle(m_event);
}

bool LPasswordChannel::Open() {
    unsigned char random[16];
    if (m_pipe != INVALID_HANDLE_VALUE || !GetStrongRandomBytes(random, sizeof random))
        return false;
    wchar_t name[64];
    int length = FormatStringW(name, 64, L"CorvaneAccount-");
    for (unsigned char byte : random)
        length += FormatStringW(name + length, 64 - length, L"%02x", byte);
    m_name = name;
    m_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!m_event)
        return false;
    m_pipe = CreateNamedPipeW(PipePath(m_name).c_str(),
                              PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED |
                                  FILE_FLAG_FIRST_PIPE_INSTANCE,
                              PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_REJECT_REMOTE_CLIENTS, 1,
                              1024, 1024, 0, nullptr);
    return m_pipe != INVALID_HANDLE_VALUE;
}

bool LPasswordChannel::Serve(DWORD processId, const std::wstring& password, DWORD timeoutMs) {
    if (m_pipe == INVALID_HANDLE_VALUE || password.size() > kMaxPasswordChars)
        return false;
    ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (Remaining(deadline) > 0) {
        if (!WaitForClient(m_pipe, m_event, deadline))
            return false;
        ULONG clientId = 0;
        if (!GetNamedPipeClientProcessId(m_pipe, &clientId) || clientId != processId) {
            // Somebody else: nothing for them, and the pipe waits for the next client.
            DisconnectNamedPipe(m_pipe);
            continue;
        }
        DWORD length = static_cast<DWORD>(password.size());
        bool sent = Transfer(m_pipe, m_event, &length, sizeof length, true, deadline) &&
                    (length == 0 || Transfer(m_pipe, m_event, const_cast<wchar_t*>(password.data()),
                                             length * sizeof(wchar_t), true, deadline));
        // The client's one-byte receipt, so the bytes are not discarded by the disconnection.
        char receipt = 0;
        sent = sent && Transfer(m_pipe, m_event, &receipt, 1, false, deadline);
        DisconnectNamedPipe(m_pipe);
        return sent;
    }
    return false;
}

bool ReceivePassword(const wchar_t* channelName, std::wstring* password, DWORD timeoutMs) {
    ULONGLONG deadline = GetTickCount64() + timeoutMs;
    std::wstring path = PipePath(channelName ? channelName : L"");
    if (!channelName || !channelName[0] || !WaitNamedPipeW(path.c_str(), timeoutMs))
        return false;
    HANDLE pipe = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (pipe == INVALID_HANDLE_VALUE)
        return false;
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD length = 0;
    bool received = event && Transfer(pipe, event, &length, sizeof length, false, deadline) &&
                    length <= kMaxPasswordChars;
    if (received) {
        password->assign(length, L'\0');
        received = length == 0 || Transfer(pipe, event, &(*password)[0],
                                           length * sizeof(wchar_t), false, deadline);
    }
    if (received) {
        char receipt = 1;
        Transfer(pipe, event, &receipt, 1, true, deadline);
    }
    if (event)
        CloseHandle(event);
    CloseHandle(pipe);
    return received;
}
