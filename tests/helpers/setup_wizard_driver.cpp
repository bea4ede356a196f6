// Drives the setup wizard of an installer running in the same Wine prefix as a user does:
// setup_wizard_driver <steps file> <timeout ms>. Waits for the wizard, presses Next with the terms accepted,
// waits for the wizard to finish, then for the program the installer started (its instance
// window), and ends that program by its process id. Writes one line per step reached to the
// file: "wizard", "finished", "started"; exits 0 when all were reached.
#include "support/HelperArgs.h"

#include <windows.h>
#include <prsht.h>

#include <cstdio>
#include <functional>

namespace {

bool WaitFor(DWORD timeoutMs, const std::function<bool()>& done) {
    ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(50);
    }
    return true;
}

const wchar_t* g_steps = L"";

void Say(const char* step) {
    if (FILE* file = _wfopen(g_steps, L"ab")) {
        fprintf(file, "%s\n", step);
        fclose(file);
    }
}

} // namespace

int main() {
    HelperArgs args;
    if (args.argc < 3)
        return 4;
    g_steps = args.argv[1];
    DWORD timeout = static_cast<DWORD>(_wtoi(args.argv[2]));
    HWND sheet = nullptr;
    if (!WaitFor(timeout, [&] {
            sheet = FindWindowW(nullptr, L"Installing Corvane v 3.01");
            return sheet && IsWindowVisible(sheet);
        }))
        return 1;
    Say("wizard");
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
    if (!WaitFor(timeout, [&] { return !IsWindow(sheet); }))
        return 2;
    Say("finished");
    HWND instance = nullptr;
    if (!WaitFor(timeout, [&] {
            instance = FindWindowW(L"VantorSoftware_InstanceWindow", L"Corvane");
            return instance != nullptr;
        }))
        return 3;
    Say("started");
    DWORD processId = 0;
    GetWindowThreadProcessId(instance, &processId);
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
    if (process) {
        TerminateProcess(process, 0);
        WaitForSingleObject(process, 10000);
        CloseHandle(process);
    }
    return 0;
}
