#pragma once
// A web server that records the commands that reach it (and the thread they run on) instead
// of serving.

#include "quarn/web/LWebServerInterface.h"

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>

class RecordingWebServer : public LWebServerInterface {
public:
    void Start() override { Record("start;"); }
    void Restart() override { Record("restart;"); }
    void Stop() override {
        Record("stop;");
        if (stopDelayMs)
            Sleep(stopDelayMs);
    }
    std::string Calls() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_calls;
    }
    std::atomic<DWORD> lastThread{0};
    std::atomic<DWORD> stopDelayMs{0};

private:
    void Record(const char* call) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_calls += call;
        lastThread = GetCurrentThreadId();
    }
    std::mutex m_lock;
    std::string m_calls;
};
