#pragma once
// A task scheduler that keeps the tasks it is given and the calls it got, and fails a step on
// request.

#include "quarn/install/LTaskScheduler.h"

#include <map>
#include <string>
#include <vector>

class RecordingScheduler : public LTaskScheduler {
public:
    // Calls go to its own list as "register X" and "delete X".
    RecordingScheduler() : calls(m_ownCalls) {}
    // Calls go, in order, to a list other stand-ins write too, where they say whose they are:
    // "register task X" and "delete task X".
    explicit RecordingScheduler(std::vector<std::wstring>& sharedCalls)
        : calls(sharedCalls), m_callNoun(L"task ") {}

    HRESULT RegisterTask(const wchar_t* suffix, const LScheduledTaskDefinition& task) override {
        calls.push_back(L"register " + m_callNoun + suffix);
        if (FAILED(registerResult))
            return registerResult;
        tasks[suffix] = task;
        return S_OK;
    }
    HRESULT DeleteTask(const wchar_t* suffix) override {
        calls.push_back(L"delete " + m_callNoun + suffix);
        if (FAILED(deleteResult))
            return deleteResult;
        return tasks.erase(suffix) ? S_OK : HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    }

    HRESULT registerResult = S_OK;
    HRESULT deleteResult = S_OK;
    std::map<std::wstring, LScheduledTaskDefinition> tasks;
    std::vector<std::wstring>& calls;

private:
    std::vector<std::wstring> m_ownCalls;
    std::wstring m_callNoun;
};
