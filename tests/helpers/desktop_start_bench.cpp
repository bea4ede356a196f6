// Times the desktop's start and exit against Wine's notepad: desktop_start_bench <Corvane.exe>
// <accounts> [rounds] puts that many accounts (and the own company, so no first-run wizard
// runs) into the primary business of this prefix, then in each round starts notepad and
// Corvane, each until its main window is visible, and ends each (notepad by WM_CLOSE, Corvane
// by the exit request that "Close Program" posts) until its process is gone. Prints
// min/median/max of both and their ratio for the start and for the exit.
#include "crm/business/BusinessOptions.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordTables.h"
#include "quarn/store/LRecord.h"
#include "quarn/ui/frame/LMainFrame.h"

#include "support/BenchAccounts.h"
#include "support/BenchFigures.h"
#include "support/HelperArgs.h"

#include <stdio.h>

#include <string>
#include <vector>

namespace {

struct WindowSearch {
    DWORD process;
    const wchar_t* titlePrefix;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->process || !IsWindowVisible(window))
        return TRUE;
    wchar_t title[256] = L"";
    GetWindowTextW(window, title, 256);
    if (wcsncmp(title, search->titlePrefix, wcslen(search->titlePrefix)) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

struct Timed {
    double startMs = -1;
    double exitMs = -1;
};

// Starts the program, waits for its visible window with that title, then ends it with the
// message and waits for the process to be gone (30 s at most for each).
Timed RunOnce(const std::wstring& commandLine, const wchar_t* titlePrefix, UINT endMessage) {
    Timed timed;
    std::wstring line = commandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return timed;
    WindowSearch search = {process.dwProcessId, titlePrefix, nullptr};
    // Only the started program's main thread is asked (both make their main window there):
    // every look at a window is a request to the wineserver both programs share, and asking
    // about all top-level windows every 2 ms was about a third of its requests during a start.
    while (!search.found && MillisecondsSince(start) < 30000 &&
           WaitForSingleObject(process.hProcess, 2) == WAIT_TIMEOUT)
        EnumThreadWindows(process.dwThreadId, MatchWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) {
        timed.startMs = MillisecondsSince(start);
        QueryPerformanceCounter(&start);
        PostMessageW(search.found, endMessage, 0, 0);
        if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
            timed.exitMs = MillisecondsSince(start);
    }
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return timed;
}

bool WriteBusiness(int accounts) {
    BusinessOptions options;
    wchar_t folder[260];
    LRecord company;
    company.Attach(kCompanyRecord, GetMiscFolder(options, folder));
    company.SetString(L"Name", L"Bench Co");
    if (!company.Flush())
        return false;
    return WriteBenchAccounts(GetAccountsFolder(options, folder), accounts, L"Bench Co");
}

} // namespace

int main() {
    HelperArgs args;
    if (args.argc < 3)
        return 2;
    std::wstring corvane = std::wstring(L"\"") + args.argv[1] + L"\"";
    int accounts = _wtoi(args.argv[2]);
    int rounds = args.argc > 3 ? _wtoi(args.argv[3]) : 5;
    if (!WriteBusiness(accounts))
        return 1;
    std::vector<double> oursStart, oursExit, notepadStart, notepadExit;
    for (int round = 0; round < rounds; ++round) {
        Timed notepad = RunOnce(L"notepad.exe", L"Untitled - Notepad", WM_CLOSE);
        Timed ours = RunOnce(corvane, L"Corvane Customer Database", kExitRequestMessage);
        if (notepad.startMs < 0 || notepad.exitMs < 0 || ours.startMs < 0 || ours.exitMs < 0) {
            printf("round %d failed: notepad %.0f/%.0f ms, Corvane %.0f/%.0f ms\n", round + 1,
                   notepad.startMs, notepad.exitMs, ours.startMs, ours.exitMs);
            return 1;
        }
        notepadStart.push_back(notepad.startMs);
        notepadExit.push_back(notepad.exitMs);
        oursStart.push_back(ours.startMs);
        oursExit.push_back(ours.exitMs);
    }
    printf("accounts %d\n", accounts);
    printf("start to the visible main window:\n");
    PrintRounds("  Corvane", oursStart, "  notepad", notepadStart);
    printf("exit request to process end:\n");
    PrintRounds("  Corvane", oursExit, "  notepad (WM_CLOSE)", notepadExit);
    return 0;
}
