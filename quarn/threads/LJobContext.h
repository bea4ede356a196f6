#pragma once
// The interface every long or blocking operation runs against: sleeps, waits, cancellation,
// errors, status and progress. Worker threads implement it on their stop event, the progress
// dialog on its Cancel button, LPlainJobContext for callers that have neither.

#include <windows.h>

#include <cstddef>

// Results of waits, and of network and pipe operations.
enum LWaitResult {
    kWaitDone = 0,      // the awaited handle was signalled, or a plain sleep ran out
    kWaitCancelled = 1, // a stop was requested
    kWaitFailed = 2,    // time-out or failure
};

// Handles for WaitMany. A thread adds its stop event in one slot, so callers pass at most 63.
struct LWaitHandles {
    static constexpr size_t kCapacity = 64;
    HANDLE handles[kCapacity];
    size_t count = 0;

    // False (and nothing added) when the list is full.
    bool Add(HANDLE handle);
};

class LJobContext {
public:
    virtual ~LJobContext() = default;

    virtual bool IsCancelled() = 0;
    virtual LWaitResult Sleep(DWORD milliseconds) = 0;
    virtual LWaitResult Wait(HANDLE handle, DWORD milliseconds) = 0;
    virtual LWaitResult WaitMany(const LWaitHandles& handles, DWORD milliseconds) = 0;
    // Error, status and progress reports go nowhere unless a context with a display
    // overrides them.
    virtual void ShowError(const wchar_t*) {}
    virtual void SetStatus(const wchar_t*, int) {}
    virtual void SetProgress(double) {}
    virtual void MarqueeOn() {}
    virtual void MarqueeOff() {}
};

// For callers without a window and outside worker threads: never cancelled, errors and
// progress go nowhere.
class LPlainJobContext : public LJobContext {
public:
    bool IsCancelled() override { return false; }
    LWaitResult Sleep(DWORD milliseconds) override;
    LWaitResult Wait(HANDLE handle, DWORD milliseconds) override;
    // Also returns (with kWaitFailed) when input arrives for the calling thread.
    LWaitResult WaitMany(const LWaitHandles& handles, DWORD milliseconds) override;
};

// Formats at most 8,191 characters and hands them to the context's ShowError.
void ReportJobErrorF(LJobContext& job, const wchar_t* format, ...);

// The wait ends with the handle signalled (or an abandoned mutex) within the time; an invalid
// handle counts as not signalled.
bool WaitEvent(HANDLE handle, DWORD milliseconds);
// WaitEvent with no time.
bool IsEventSignalled(HANDLE handle);
