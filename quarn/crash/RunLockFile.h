#pragma once
// The run-lock file of hang and crash detection: "_corvane_rl_<user>" in the user's temporary
// folder, held open without sharing while the desktop runs. Its 8 bytes are the start time
// (32-bit seconds) and the tick count at start (32-bit milliseconds): a file left behind on
// the same boot means the last run did not end cleanly.

#include <windows.h>

// How the check asks its two questions; true for the first button.
class LRunLockPrompt {
public:
    virtual ~LRunLockPrompt() = default;
    virtual bool Ask(const wchar_t* title, const wchar_t* text, const wchar_t* first,
                     const wchar_t* second) = 0;
    // After "Report Bug": the maker's bug page with this query.
    virtual void OpenBugReportPage(const wchar_t* query) = 0;
    virtual void Pause(DWORD milliseconds) { Sleep(milliseconds); }
};

constexpr wchar_t kAbnormalTerminationTitle[] = L"Abnormal Termination Detected";

class LRunLockFile {
public:
    LRunLockFile() = default;
    // Closes and deletes a held file.
    ~LRunLockFile();
    LRunLockFile(const LRunLockFile&) = delete;
    LRunLockFile& operator=(const LRunLockFile&) = delete;

    // The path used instead of the temporary folder's (tests); empty restores it.
    void SetPath(const wchar_t* path);
    // Asks about a file left on this boot, then holds this run's file. True when it asked.
    bool CheckAbnormalTermination(LRunLockPrompt& prompt);
    // Closes the handle and deletes the file, waiting up to 200 ms on a sharing violation.
    void DeleteRunLockFile();
    bool IsHeld() const { return m_file != INVALID_HANDLE_VALUE; }

private:
    void BuildPath(wchar_t* out) const;
    bool CreateHeld(const wchar_t* path, DWORD startTime, DWORD startTick);
    enum class LeftFile { HeldByRunningCopy, FromEarlierBoot, FromThisBoot };
    // Reads and deletes a file left behind; this boot when its start lies within 2 s of the
    // tick count expected.
    LeftFile ReadLeftFile(const wchar_t* path, DWORD now, DWORD tick);

    HANDLE m_file = INVALID_HANDLE_VALUE;
    wchar_t m_path[MAX_PATH] = {};
    wchar_t m_heldPath[MAX_PATH] = {};
};

// The desktop's run-lock file (made on first use and never freed, since the crash filter
// closes it to the end).
LRunLockFile& GetRunLockFile();
