#include "quarn/service/CrashContext.h"

namespace {
LCrashContext* g_context = nullptr;
}

void SetCrashContext(LCrashContext* context) {
    g_context = context;
}

void SetCrashContextValue(uint32_t value) {
    if (g_context)
        g_context->SetContextValue(value);
}

void SetCrashContextText(const wchar_t* text) {
    if (g_context)
        g_context->SetContextText(text);
}

void ClearCrashContext() {
    if (g_context)
        g_context->ClearContext();
}

void SetCrashServiceThreadId(DWORD threadId) {
    if (g_context)
        g_context->SetServiceThreadId(threadId);
}
