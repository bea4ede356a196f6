#pragma once
// Polls a condition until it holds or the time is up; answers the last result.

#include <windows.h>

#include <functional>

inline bool WaitUntil(DWORD timeoutMs, const std::function<bool()>& done) {
    ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (GetTickCount64() < deadline) {
        if (done())
            return true;
        Sleep(10);
    }
    return done();
}
