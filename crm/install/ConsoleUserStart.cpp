#include "crm/install/ConsoleUserStart.h"

#include "crm/install/InstallerSteps.h"
#include "crm/install/KernelHandle.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/LPaths.h"

#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <cwchar>
#include <vector>

namespace {

using CreateWithTokenFn = BOOL(WINAPI*)(HANDLE, DWORD, LPCWSTR, LPWSTR, DWORD, LPVOID, LPCWSTR,
                                        LPSTARTUPINFOW, LPPROCESS_INFORMATION);

CreateWithTokenFn FindCreateWithToken() {
    HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
    if (!advapi)
        return nullptr;
    return reinterpret_cast<CreateWithTokenFn>(
        reinterpret_cast<void*>(GetProcAddress(advapi, "CreateProcessWithTokenW")));
}

// The id of an explorer.exe in the active console session; 0 when none runs there.
DWORD FindConsoleExplorer() {
    DWORD console = WTSGetActiveConsoleSessionId();
    LKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.IsValid())
        return 0;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
         more = Process32NextW(snapshot.Get(), &entry)) {
        DWORD session = 0;
        if (_wcsicmp(entry.szExeFile, L"explorer.exe") == 0 &&
            ProcessIdToSessionId(entry.th32ProcessID, &session) && session == console)
            return entry.th32ProcessID;
    }
    return 0;
}

bool StartWithConsoleToken(const wchar_t* file, const wchar_t* parameters, int showMode) {
    CreateWithTokenFn createWithToken = FindCreateWithToken();
    DWORD explorer = createWithToken ? FindConsoleExplorer() : 0;
    if (!explorer)
        return false;
    LKernelHandle process(OpenProcess(MAXIMUM_ALLOWED, FALSE, explorer));
    LKernelHandle token, primary;
    if (!process.IsValid() ||
        !OpenProcessToken(process.Get(),
                          TOKEN_ASSIGN_PRIMARY | TOKEN_DUPLICATE | TOKEN_IMPERSONATE | TOKEN_QUERY,
                          token.Out()) ||
        !DuplicateTokenEx(token.Get(), MAXIMUM_ALLOWED, nullptr, SecurityImpersonation,
                          TokenPrimary, primary.Out()))
        return false;
    std::vector<wchar_t> commandLine(wcslen(file) + (parameters ? wcslen(parameters) : 0) + 8);
    if (parameters && parameters[0])
        FormatStringW(commandLine.data(), static_cast<int>(commandLine.size()), L"\"%s\" %s", file,
                      parameters);
    else
        FormatStringW(commandLine.data(), static_cast<int>(commandLine.size()), L"\"%s\"", file);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showMode);
    PROCESS_INFORMATION started = {};
    if (!createWithToken(primary.Get(), 0, file, commandLine.data(), 0, nullptr, nullptr, &startup,
                         &started))
        return false;
    if (showMode == SW_SHOWNORMAL)
        AllowSetForegroundWindow(started.dwProcessId);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

} // namespace

bool RunAsConsoleUser(const wchar_t* file, const wchar_t* parameters, int showMode) {
    if (!FileExists(file))
        return false;
    if (StartWithConsoleToken(file, parameters, showMode))
        return true;
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.lpVerb = L"open";
    info.lpFile = file;
    info.lpParameters = parameters && parameters[0] ? parameters : nullptr;
    info.nShow = showMode;
    return ShellExecuteExW(&info) && reinterpret_cast<INT_PTR>(info.hInstApp) > 32;
}

bool StartInstalledProgram() {
    STARTUPINFOW own = {};
    own.cb = sizeof own;
    GetStartupInfoW(&own);
    int showMode = (own.dwFlags & STARTF_USESHOWWINDOW) ? own.wShowWindow : SW_SHOWNORMAL;
    wchar_t exe[kPathSize];
    return GetInstalledExePath(exe, kPathSize) && RunAsConsoleUser(exe, nullptr, showMode);
}
