#pragma once
// What the service and the web connections tell the crash reporter about the work in hand: the
// request code or page name being served and the service thread's id. The reporter attaches
// its implementation with SetCrashContext; until it does, these calls do nothing.

#include <windows.h>

#include <cstdint>

class LCrashContext {
public:
    virtual ~LCrashContext() = default;
    // For the calling thread.
    virtual void SetContextValue(uint32_t value) = 0;
    virtual void SetContextText(const wchar_t* text) = 0;
    virtual void ClearContext() = 0;
    virtual void SetServiceThreadId(DWORD threadId) = 0;
};

void SetCrashContext(LCrashContext* context);
void SetCrashContextValue(uint32_t value);
void SetCrashContextText(const wchar_t* text);
void ClearCrashContext();
void SetCrashServiceThreadId(DWORD threadId);
