// A stand-in for a component's installer: writes the component record that a real installer
// writes and notes how it was started. The test names what to do through the environment,
// since an installer gets only the fixed install-on-demand arguments:
//   CORVANE_TEST_SANDBOX    registry sandbox to attach to (RegistrySandbox::BasePath)
//   CORVANE_TEST_COMPONENT  the component whose record to write, its Path being the folder
//                           CORVANE_TEST_COMPONENT_FOLDER names (where a real installer puts
//                           the files; the download folder goes when the setup ended)
//   CORVANE_TEST_SETUP_LOG  file that receives one line: the arguments and LQUIET's value
//   CORVANE_TEST_PROGRAM    a companion program to install: this file is copied as its exe
//                           into the per-user program folder and its settings key is written
//                           with "InstallDate" (a copy started as that program only notes its
//                           start)

#include "support/HelperArgs.h"
#include "support/RegistrySandbox.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring Environment(const wchar_t* name) {
    wchar_t value[1024];
    DWORD n = GetEnvironmentVariableW(name, value, 1024);
    return n && n < 1024 ? std::wstring(value) : std::wstring();
}

void WriteRecord(const std::wstring& component, const std::wstring& folder) {
    std::wstring key = L"Software\\Vantor Software\\Components\\" + component;
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(handle, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   DWORD((folder.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
}

void NoteStart(const std::wstring& logPath) {
    HelperArgs args;
    std::wstring line;
    for (int i = 1; i < args.argc; ++i)
        line += (i > 1 ? L" " : L"") + std::wstring(args.argv[i]);
    line += L" LQUIET=" + Environment(L"LQUIET") + L"\n";
    // The arguments are plain ASCII; the line is written as bytes.
    std::string bytes(line.begin(), line.end());
    FILE* file = _wfopen(logPath.c_str(), L"ab");
    if (!file)
        return;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

bool IsRunningAs(const std::wstring& program) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path(exe);
    return path.size() > program.size() + 5 &&
           _wcsicmp(path.c_str() + path.size() - program.size() - 4,
                    (program + L".exe").c_str()) == 0;
}

void InstallProgram(const std::wstring& program) {
    wchar_t appData[MAX_PATH];
    if (!GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH))
        return;
    std::wstring folder = std::wstring(appData) + L"\\Vantor Software";
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\Program Files";
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\" + program;
    CreateDirectoryW(folder.c_str(), nullptr);
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    CopyFileW(exe, (folder + L"\\" + program + L".exe").c_str(), FALSE);
    std::wstring key = L"Software\\Vantor Software\\" + program + L"\\Settings";
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS)
        return;
    const wchar_t date[] = L"2026-12-19";
    RegSetValueExW(handle, L"InstallDate", 0, REG_SZ, reinterpret_cast<const BYTE*>(date),
                   sizeof date);
    RegCloseKey(handle);
}

} // namespace

int main() {
    std::wstring sandbox = Environment(L"CORVANE_TEST_SANDBOX");
    if (!sandbox.empty() && !RegistrySandbox::AttachToExisting(sandbox))
        return 3;
    std::wstring log = Environment(L"CORVANE_TEST_SETUP_LOG");
    if (!log.empty())
        NoteStart(log);
    std::wstring program = Environment(L"CORVANE_TEST_PROGRAM");
    if (!program.empty()) {
        if (IsRunningAs(program))
            return 0;
        InstallProgram(program);
    }
    std::wstring component = Environment(L"CORVANE_TEST_COMPONENT");
    if (!component.empty())
        WriteRecord(component, Environment(L"CORVANE_TEST_COMPONENT_FOLDER"));
    return 0;
}
