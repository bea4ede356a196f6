#include "ChildProcess.h"

#include "quarn/files/FileIO.h"

std::wstring HelperFolder() {
    // The helpers are built beside the test programs.
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder = self;
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

ChildProcess::~ChildProcess() {
    if (m_process) {
        if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT)
            TerminateProcess(m_process, 99);
        CloseHandle(m_process);
    }
}

bool ChildProcess::Start(const wchar_t* program, const std::wstring& arguments) {
    std::wstring path = HelperFolder() + L"\\" + program + L".exe";
    std::wstring line = L"\"" + path + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return false;
    CloseHandle(info.hThread);
    m_process = info.hProcess;
    return true;
}

int ChildProcess::Wait(DWORD timeoutMs) {
    if (!m_process || WaitForSingleObject(m_process, timeoutMs) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(m_process, &code);
    return static_cast<int>(code);
}

bool ChildProcess::Kill() {
    if (!m_process || WaitForSingleObject(m_process, 0) != WAIT_TIMEOUT)
        return false;
    TerminateProcess(m_process, 137);
    WaitForSingleObject(m_process, 10000);
    return true;
}

bool WaitUntilFileLocked(const std::wstring& path) {
    for (int i = 0; i < 500; ++i) {
        if (IsFileLocked(path.c_str()))
            return true;
        Sleep(10);
    }
    return false;
}
