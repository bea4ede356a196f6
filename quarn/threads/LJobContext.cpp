#include "quarn/threads/LJobContext.h"

#include "quarn/base/LTextBuffer.h"

bool LWaitHandles::Add(HANDLE handle) {
    if (count >= kCapacity)
        return false;
    handles[count++] = handle;
    return true;
}

LWaitResult LPlainJobContext::Sleep(DWORD milliseconds) {
    ::Sleep(milliseconds);
    return kWaitDone;
}

LWaitResult LPlainJobContext::Wait(HANDLE handle, DWORD milliseconds) {
    DWORD result = WaitForSingleObject(handle, milliseconds);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED ? kWaitDone : kWaitFailed;
}

LWaitResult LPlainJobContext::WaitMany(const LWaitHandles& handles, DWORD milliseconds) {
    DWORD count = static_cast<DWORD>(handles.count);
    DWORD result =
        MsgWaitForMultipleObjects(count, handles.handles, FALSE, milliseconds, QS_ALLINPUT);
    if (result < WAIT_OBJECT_0 + count ||
        (result >= WAIT_ABANDONED_0 && result < WAIT_ABANDONED_0 + count))
        return kWaitDone;
    return kWaitFailed;
}

void ReportJobErrorF(LJobContext& job, const wchar_t* format, ...) {
    wchar_t text[8192];
    LTextBuffer buffer(text, 8191);
    va_list args;
    va_start(args, format);
    buffer.FormatV(format, args);
    va_end(args);
    buffer.Terminate();
    job.ShowError(text);
}

bool WaitEvent(HANDLE handle, DWORD milliseconds) {
    DWORD result = WaitForSingleObject(handle, milliseconds);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

bool IsEventSignalled(HANDLE handle) {
    return WaitEvent(handle, 0);
}
