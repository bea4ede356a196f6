#pragma once
// A job context for tests: records errors, status lines ("line:text") and the last progress,
// and can be cancelled from another thread.

#include "quarn/threads/LJobContext.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class RecordingJob : public LJobContext {
public:
    RecordingJob() : m_cancel(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~RecordingJob() override { CloseHandle(m_cancel); }

    void Cancel() { SetEvent(m_cancel); }

    bool IsCancelled() override { return WaitForSingleObject(m_cancel, 0) == WAIT_OBJECT_0; }
    LWaitResult Sleep(DWORD ms) override {
        return WaitForSingleObject(m_cancel, ms) == WAIT_OBJECT_0 ? kWaitCancelled : kWaitDone;
    }
    LWaitResult Wait(HANDLE handle, DWORD ms) override {
        HANDLE both[2] = {m_cancel, handle};
        DWORD r = WaitForMultipleObjects(2, both, FALSE, ms);
        return r == WAIT_OBJECT_0       ? kWaitCancelled
               : r == WAIT_OBJECT_0 + 1 ? kWaitDone
                                        : kWaitFailed;
    }
    // Any of the handles ends the wait (as a thread's WaitMany does).
    LWaitResult WaitMany(const LWaitHandles& handles, DWORD ms) override {
        HANDLE all[LWaitHandles::kCapacity];
        all[0] = m_cancel;
        DWORD count = 1;
        for (size_t i = 0; i < handles.count && count < LWaitHandles::kCapacity; ++i)
            all[count++] = handles.handles[i];
        DWORD r = WaitForMultipleObjects(count, all, FALSE, ms);
        return r == WAIT_OBJECT_0                                   ? kWaitCancelled
               : r > WAIT_OBJECT_0 && r < WAIT_OBJECT_0 + count ? kWaitDone
                                                                    : kWaitFailed;
    }
    void ShowError(const wchar_t* text) override {
        std::lock_guard<std::mutex> guard(m_lock);
        errors.push_back(text);
    }
    void SetStatus(const wchar_t* text, int line) override {
        std::lock_guard<std::mutex> guard(m_lock);
        statuses.push_back(std::to_wstring(line) + L":" + text);
    }
    void SetProgress(double fraction) override { progress = fraction; }
    void MarqueeOn() override {}
    void MarqueeOff() override {}

    std::wstring LastError() {
        std::lock_guard<std::mutex> guard(m_lock);
        return errors.empty() ? L"" : errors.back();
    }

    std::vector<std::wstring> errors;
    std::vector<std::wstring> statuses;
    std::atomic<double> progress{0};

private:
    HANDLE m_cancel;
    std::mutex m_lock;
};
