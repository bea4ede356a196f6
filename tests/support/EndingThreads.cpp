#include "EndingThreads.h"

#include "ChildProcess.h"

#include <string>

int RunEndingThreadsHelper(const wchar_t* workload) {
    // The debug channel "warn+heap" makes Wine's heap fill the blocks it frees.
    wchar_t previous[256] = {};
    bool hadPrevious = GetEnvironmentVariableW(L"WINEDEBUG", previous, 256) != 0;
    SetEnvironmentVariableW(L"WINEDEBUG", L"warn+heap");
    ChildProcess helper;
    bool started = helper.Start(L"ending_threads", workload);
    SetEnvironmentVariableW(L"WINEDEBUG", hadPrevious ? previous : nullptr);
    return started ? helper.Wait(60000) : -1;
}
