#include "quarn/install/TaskSchedulerCom.h"

#include "quarn/base/TextConvert.h"

LComScope::LComScope() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}

LComScope::~LComScope() {
    // S_FALSE (already initialised in this mode) is balanced too.
    if (SUCCEEDED(m_result))
        CoUninitialize();
}

std::wstring FormatTaskPath(const wchar_t* format, const wchar_t* suffix) {
    wchar_t path[MAX_PATH];
    FormatStringW(path, MAX_PATH, format, suffix);
    return path;
}
