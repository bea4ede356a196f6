#pragma once
// Starts one of the helper programs of tests/helpers (built into CORVANE_BIN_DIR) as a second
// process.

#include <windows.h>
#include <string>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // program is the helper's name without ".exe"; arguments are quoted by the caller.
    bool Start(const wchar_t* program, const std::wstring& arguments);
    // The exit code, or -1 when the process did not end within the time.
    int Wait(DWORD timeoutMs);
    // Ends the process at once, wherever it is (as a crash or kill -9 would), and waits for
    // its end; true when it was still running.
    bool Kill();

private:
    HANDLE m_process = nullptr;
};

// Waits (up to 5 s) until a helper holds the file: it cannot be opened for writing any more.
bool WaitUntilFileLocked(const std::wstring& path);

// The folder of the test programs and helpers.
std::wstring HelperFolder();
