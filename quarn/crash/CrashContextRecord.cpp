#include "quarn/crash/CrashContextRecord.h"

#include "quarn/base/TextConvert.h"

#include <cwchar>

LCrashContextRecord::LCrashContextRecord() {
    InitializeCriticalSection(&m_lock);
}

LCrashContextRecord::~LCrashContextRecord() {
    DeleteCriticalSection(&m_lock);
}

void LCrashContextRecord::SetContextValue(uint32_t value) {
    wchar_t text[16];
    swprintf(text, 16, L"Req%u", static_cast<unsigned>(value));
    SetContextText(text);
}

void LCrashContextRecord::SetContextText(const wchar_t* text) {
    EnterCriticalSection(&m_lock);
    m_state.threadId = GetCurrentThreadId();
    CopyStringW(text ? text : L"", m_state.text, 260);
    LeaveCriticalSection(&m_lock);
}

void LCrashContextRecord::ClearContext() {
    EnterCriticalSection(&m_lock);
    if (m_state.threadId == GetCurrentThreadId()) {
        m_state.threadId = 0;
        m_state.text[0] = 0;
    }
    LeaveCriticalSection(&m_lock);
}

void LCrashContextRecord::SetServiceThreadId(DWORD threadId) {
    EnterCriticalSection(&m_lock);
    m_state.serviceThreadId = threadId;
    LeaveCriticalSection(&m_lock);
}

LCrashContextSnapshot LCrashContextRecord::Snapshot() {
    EnterCriticalSection(&m_lock);
    LCrashContextSnapshot copy = m_state;
    LeaveCriticalSection(&m_lock);
    return copy;
}

LCrashContextRecord& GetCrashContextRecord() {
    static LCrashContextRecord* record = new LCrashContextRecord();
    return *record;
}
