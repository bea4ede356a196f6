#include "quarn/install/CompanionPrograms.h"

#include "quarn/install/ComponentDownload.h"
#include "quarn/install/ComponentProgress.h"

#include <shlobj.h>

#include <cwchar>
#include <vector>

namespace {

constexpr wchar_t kMakerFolder[] = L"Vantor Software";
constexpr wchar_t kFormerMakerFolder[] = L"Vantor Larkfield Sound";
constexpr DWORD kInstalledPollMs = 300;
constexpr DWORD kSettingsPollMs = 50;

bool IsFile(const wchar_t* path) {
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FindUnder(const wchar_t* maker, const wchar_t* program, wchar_t* exe, size_t capacity) {
    wchar_t base[MAX_PATH];
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, base))) {
        swprintf(exe, capacity, L"%ls\\%ls\\%ls\\%ls.exe", base, maker, program, program);
        if (IsFile(exe))
            return true;
    }
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, base))) {
        swprintf(exe, capacity, L"%ls\\%ls\\Program Files\\%ls\\%ls.exe", base, maker, program,
                 program);
        if (IsFile(exe))
            return true;
    }
    return false;
}

bool ReadValue(HKEY hive, const wchar_t* maker, const wchar_t* program, const wchar_t* value,
               wchar_t* out, size_t capacity) {
    wchar_t key[MAX_PATH];
    swprintf(key, MAX_PATH, L"Software\\%ls\\%ls\\Settings", maker, program);
    DWORD bytes = DWORD(capacity * sizeof(wchar_t));
    return RegGetValueW(hive, key, value, RRF_RT_REG_SZ, nullptr, out, &bytes) == ERROR_SUCCESS &&
           out[0];
}

// The installed test: a ready command line in the settings, else the found exe.
bool FindCommandPattern(const LCompanionProgram& companion, wchar_t* pattern, size_t capacity) {
    if (companion.settingsValue[0] &&
        ReadCompanionSetting(companion.program, companion.settingsValue,
                             companion.currentLocationsOnly, pattern, capacity))
        return true;
    wchar_t exe[MAX_PATH];
    if (!FindCompanionProgram(companion.program, companion.currentLocationsOnly, exe, MAX_PATH))
        return false;
    swprintf(pattern, capacity, L"\"%ls\" %%s", exe);
    return true;
}

bool InstallDateAppeared(const wchar_t* program) {
    wchar_t key[MAX_PATH];
    swprintf(key, MAX_PATH, L"Software\\%ls\\%ls\\Settings", kMakerFolder, program);
    const HKEY hives[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
    for (HKEY hive : hives)
        if (RegGetValueW(hive, key, L"InstallDate", RRF_RT_REG_SZ, nullptr, nullptr, nullptr) ==
            ERROR_SUCCESS)
            return true;
    return false;
}

// A failed download leaves the user the component's page.
int DownloadCompanion(LJobContext& job, const LCompanionProgram& companion) {
    int result = DownloadAndRunComponent(nullptr, job, companion.setupName, false,
                                         InstallSourceCode(kInstallByComponent));
    if (result == 2)
        OpenComponentPage(companion.setupName);
    return result;
}

int StartFound(LJobContext& job, const LCompanionProgram& companion, const wchar_t* pattern) {
    wchar_t commandLine[2048];
    ExpandCompanionCommandLine(pattern, companion.arguments, commandLine, 2048);
    HANDLE process = nullptr;
    if (!StartProgramCommandLine(commandLine, 0, SW_SHOWNORMAL,
                                 companion.waitUntilClosed ? &process : nullptr))
        return 2;
    if (!companion.waitUntilClosed)
        return 0;
    wchar_t line[512];
    swprintf(line, 512, L"Waiting for %ls", companion.displayName);
    job.SetStatus(line, 0);
    swprintf(line, 512, L"Corvane will continue when %ls closes.", companion.displayName);
    job.SetStatus(line, 1);
    LWaitResult result = job.Wait(process, 3600000);
    CloseHandle(process);
    return int(result);
}

} // namespace

std::wstring FormatOpenCommand(const std::wstring& exe, const wchar_t* file) {
    std::wstring command = L"\"" + exe + L"\"";
    if (file && *file)
        command += std::wstring(L" \"") + file + L"\"";
    return command;
}

bool StartProgramCommandLine(const wchar_t* commandLine, DWORD flags, WORD showMode,
                             HANDLE* process) {
    // CreateProcessW may write to the line it is given.
    std::vector<wchar_t> line(commandLine, commandLine + wcslen(commandLine) + 1);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showMode;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                        &startup, &info))
        return false;
    CloseHandle(info.hThread);
    if (process)
        *process = info.hProcess;
    else
        CloseHandle(info.hProcess);
    return true;
}

bool FindCompanionProgram(const wchar_t* program, bool currentLocationsOnly, wchar_t* exe,
                          size_t capacity) {
    if (!IsPlainName(program) || capacity == 0)
        return false;
    if (FindUnder(kMakerFolder, program, exe, capacity))
        return true;
    if (!currentLocationsOnly && FindUnder(kFormerMakerFolder, program, exe, capacity))
        return true;
    exe[0] = L'\0';
    return false;
}

bool ReadCompanionSetting(const wchar_t* program, const wchar_t* value, bool currentLocationsOnly,
                          wchar_t* out, size_t capacity) {
    if (!IsPlainName(program) || !value || !value[0] || capacity == 0)
        return false;
    size_t limit = capacity < 260 ? capacity : 260;
    const wchar_t* makers[] = {kMakerFolder, kFormerMakerFolder};
    for (int m = 0; m < (currentLocationsOnly ? 1 : 2); ++m)
        for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
            if (ReadValue(hive, makers[m], program, value, out, limit))
                return true;
    out[0] = L'\0';
    return false;
}

void ExpandCompanionCommandLine(const wchar_t* pattern, const wchar_t* arguments, wchar_t* out,
                                size_t capacity) {
    size_t n = 0;
    bool placed = false;
    auto put = [&](wchar_t c) {
        if (n + 1 < capacity)
            out[n++] = c;
    };
    for (const wchar_t* p = pattern; *p; ++p) {
        if (p[0] == L'%' && p[1] == L'%') {
            put(L'%');
            ++p;
        } else if (p[0] == L'%' && p[1] == L's' && !placed) {
            for (const wchar_t* a = arguments; a && *a; ++a)
                put(*a);
            placed = true;
            ++p;
        } else {
            put(*p);
        }
    }
    out[capacity ? n : 0] = L'\0';
}

int PollUntilInstalled(LJobContext& job, DWORD intervalMs, DWORD boundMs,
                       const std::function<bool()>& found) {
    for (DWORD waited = 0; !found(); waited += intervalMs) {
        if (waited >= boundMs)
            return 2;
        if (job.Sleep(intervalMs) == kWaitCancelled)
            return 1;
    }
    return 0;
}

int InstallAndRunCompanion(LJobContext& job, const LCompanionProgram& companion) {
    wchar_t pattern[1024];
    if (!FindCommandPattern(companion, pattern, 1024)) {
        int result = DownloadCompanion(job, companion);
        if (result != 0)
            return result;
        job.SetStatus(L"Download has completed, now installing...", 0);
        job.MarqueeOn();
        result = PollUntilInstalled(job, kInstalledPollMs, kCompanionAppearWaitMs,
                                    [&] { return FindCommandPattern(companion, pattern, 1024); });
        if (result != 0)
            return result;
        if (companion.settingsValue[0]) {
            // The settings are written last: past the bound the exe found will do.
            if (PollUntilInstalled(job, kSettingsPollMs, kCompanionAppearWaitMs,
                                   [&] { return InstallDateAppeared(companion.program); }) == 1)
                return 1;
            // The ready command line, else the exe found.
            FindCommandPattern(companion, pattern, 1024);
        } else if (job.Sleep(1000) == kWaitCancelled) {
            return 1;
        }
    }
    return StartFound(job, companion, pattern);
}

int StartOrInstallCompanion(LJobContext& job, const LCompanionProgram& companion) {
    wchar_t exe[MAX_PATH];
    if (!FindCompanionProgram(companion.program, companion.currentLocationsOnly, exe, MAX_PATH)) {
        int result = DownloadCompanion(job, companion);
        if (result != 0)
            return result;
        result = PollUntilInstalled(job, kInstalledPollMs, kCompanionAppearWaitMs, [&] {
            return FindCompanionProgram(companion.program, companion.currentLocationsOnly, exe,
                                        MAX_PATH);
        });
        if (result != 0)
            return result;
    }
    HANDLE process = nullptr;
    if (!StartProgramCommandLine(FormatOpenCommand(exe, nullptr).c_str(), CREATE_NEW_CONSOLE,
                                 SW_SHOWNORMAL, &process))
        return 2;
    WaitForInputIdle(process, 20000);
    CloseHandle(process);
    return 0;
}

int RunComponentJob(HWND owner, const wchar_t* title, const LCompanionProgram& companion) {
    return RunInProgressDialog(owner, title, [&](LJobContext& job) {
        return InstallAndRunCompanion(job, companion);
    });
}

int RunCompanionStartJob(HWND owner, const wchar_t* title, const LCompanionProgram& companion) {
    return RunInProgressDialog(owner, title, [&](LJobContext& job) {
        return StartOrInstallCompanion(job, companion);
    });
}

bool InstallCompanionServer(HWND owner) {
    LCompanionProgram server;
    server.program = L"Marrowgate";
    server.setupName = L"mrwgsetup";
    server.displayName = L"Marrowgate";
    return RunComponentJob(owner, L"Run Marrowgate", server) == 0;
}
