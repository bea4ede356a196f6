#include "quarn/system/ElevatedProcess.h"

#include <shellapi.h>

#include <cwchar>

LElevatedProcess::~LElevatedProcess() {
    if (m_process)
        CloseHandle(m_process);
}

bool LElevatedProcess::Start(const wchar_t* parameters, const wchar_t* program) {
    if (m_process)
        return false;
    wchar_t exe[MAX_PATH];
    if (program) {
        if (wcslen(program) >= MAX_PATH)
            return false;
        wcscpy(exe, program);
    } else {
        DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            return false;
    }
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"runas";
    info.lpFile = exe;
    info.lpParameters = parameters;
    info.nShow = SW_HIDE;
    if (!ShellExecuteExW(&info) || !info.hProcess)
        return false;
    m_process = info.hProcess;
    m_processId = GetProcessId(m_process);
    return true;
}

bool LElevatedProcess::WaitForEnd(DWORD timeoutMs) const {
    return m_process && WaitForSingleObject(m_process, timeoutMs) == WAIT_OBJECT_0;
}

bool LElevatedProcess::GetExitCode(DWORD* code) const {
    return m_process && GetExitCodeProcess(m_process, code) && *code != STILL_ACTIVE;
}

bool LElevatedProcess::WaitForIdle(DWORD timeoutMs) const {
    return m_process && WaitForInputIdle(m_process, timeoutMs) == 0;
}

bool RunThisProgramElevated(const wchar_t* parameters, LElevatedWait wait) {
    LElevatedProcess process;
    if (!process.Start(parameters))
        return false;
    if (wait == LElevatedWait::kEnd)
        process.WaitForEnd(kElevatedWaitMs);
    else
        process.WaitForIdle(kElevatedWaitMs);
    return true;
}
