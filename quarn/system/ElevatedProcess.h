#pragma once
// A second copy of this program started with the shell's "runas" verb (the user confirms the
// elevation), for the one-shot modes that change what a standard user may not change. The
// copy inherits no handles; its process handle is kept and closed when this goes.

#include <windows.h>

constexpr DWORD kElevatedWaitMs = 20000;

class LElevatedProcess {
public:
    LElevatedProcess() = default;
    ~LElevatedProcess();
    LElevatedProcess(const LElevatedProcess&) = delete;
    LElevatedProcess& operator=(const LElevatedProcess&) = delete;

    // Starts this executable (or the program named) with the parameters; false when the shell
    // did not start it (the user refused, say).
    bool Start(const wchar_t* parameters, const wchar_t* program = nullptr);
    DWORD ProcessId() const { return m_processId; }
    // The copy's process handle (kept by this object), for waits on more than its end.
    HANDLE Handle() const { return m_process; }
    // True when the copy ended (or became idle) within the time.
    bool WaitForEnd(DWORD timeoutMs) const;
    bool WaitForIdle(DWORD timeoutMs) const;
    // The exit code of a copy that ended; false while it runs or when it never started.
    bool GetExitCode(DWORD* code) const;

private:
    HANDLE m_process = nullptr;
    DWORD m_processId = 0;
};

enum class LElevatedWait { kEnd, kIdle };

// Starts this program elevated with the parameters and waits up to 20,000 ms for it to end
// or to become idle; true when it started.
bool RunThisProgramElevated(const wchar_t* parameters, LElevatedWait wait);
