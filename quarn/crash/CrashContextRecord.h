#pragma once
// The crash context: which thread is running which web page or service request, and the id
// of the service thread, kept for the crash identifier.

#include "quarn/service/CrashContext.h"

#include <windows.h>

struct LCrashContextSnapshot {
    DWORD threadId = 0;
    wchar_t text[260] = {};
    DWORD serviceThreadId = 0;
};

class LCrashContextRecord : public LCrashContext {
public:
    LCrashContextRecord();
    ~LCrashContextRecord() override;
    LCrashContextRecord(const LCrashContextRecord&) = delete;
    LCrashContextRecord& operator=(const LCrashContextRecord&) = delete;

    // A request code is kept as the text "Req%u".
    void SetContextValue(uint32_t value) override;
    void SetContextText(const wchar_t* text) override;
    // Forgets the context when the calling thread set it.
    void ClearContext() override;
    void SetServiceThreadId(DWORD threadId) override;

    LCrashContextSnapshot Snapshot();

private:
    CRITICAL_SECTION m_lock;
    LCrashContextSnapshot m_state;
};

LCrashContextRecord& GetCrashContextRecord();
