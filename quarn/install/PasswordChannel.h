#pragma once
// Hands a password to the elevated "-setaccount" copy without its command line, which other
// processes can read: a pipe with a name nobody can guess, one instance, local clients only,
// that gives the password only to the process it was meant for (checked by its process id)
// and nothing to any other client.

#include <windows.h>

#include <string>

constexpr DWORD kPasswordChannelWaitMs = 20000;

class LPasswordChannel {
public:
    LPasswordChannel() = default;
    ~LPasswordChannel();
    LPasswordChannel(const LPasswordChannel&) = delete;
    LPasswordChannel& operator=(const LPasswordChannel&) = delete;

    // Creates the pipe under a fresh random name; false when that failed.
    bool Open();
    // The name to pass to the other copy ("CorvaneAccount-" and 32 hex digits).
    const std::wstring& Name() const { return m_name; }
    // Waits (at most the time in all) for the process to connect, turning away every other
    // client, and writes the password to it. True when it was handed over.
    bool Serve(DWORD processId, const std::wstring& password, DWORD timeoutMs);

private:
    HANDLE m_pipe = INVALID_HANDLE_VALUE;
    HANDLE m_event = nullptr;
    std::wstring m_name;
};

// The elevated copy's side: reads the password from the named channel (waiting at most the
// time). False when the channel gave nothing.
bool ReceivePassword(const wchar_t* channelName, std::wstring* password, DWORD timeoutMs);
