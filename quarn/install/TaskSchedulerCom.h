#pragma once
// The COM pieces both Task Scheduler interfaces share: a per-call COM scope (and the BSTR owner)
// and the task's name from its suffix.

#include "quarn/system/LBstr.h"

#include <windows.h>
#include <oleauto.h>

#include <string>

// Initialises COM for the call (apartment threaded) and balances it when it goes.
class LComScope {
public:
    LComScope();
    ~LComScope();
    LComScope(const LComScope&) = delete;
    LComScope& operator=(const LComScope&) = delete;
    // COM can be used on this thread (also when it was set up in another mode before).
    bool Ready() const { return SUCCEEDED(m_result) || m_result == RPC_E_CHANGED_MODE; }
    HRESULT Result() const { return m_result; }

private:
    HRESULT m_result;
};

// The format with the suffix in place of its one "%s".
std::wstring FormatTaskPath(const wchar_t* format, const wchar_t* suffix);
