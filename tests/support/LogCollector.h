#pragma once
// Collects the log lines the program writes while it is attached (through the log's line
// listener, which the service engine uses in the service).

#include "quarn/log/LLog.h"

#include <mutex>
#include <string>
#include <vector>

class LogCollector : public LLogLineListener {
public:
    LogCollector() { SetLogLineListener(this); }
    ~LogCollector() override { SetLogLineListener(nullptr); }
    LogCollector(const LogCollector&) = delete;
    LogCollector& operator=(const LogCollector&) = delete;

    void BroadcastLogLine(const wchar_t*, const wchar_t* text, int severity) override {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.push_back({text, severity});
    }

    // How many lines equal the text.
    int Count(const std::wstring& text) {
        std::lock_guard<std::mutex> guard(m_lock);
        int n = 0;
        for (const auto& line : m_lines)
            n += line.text == text;
        return n;
    }
    std::vector<std::wstring> Lines() {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<std::wstring> texts;
        for (const auto& line : m_lines)
            texts.push_back(line.text);
        return texts;
    }
    void Clear() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.clear();
    }

private:
    struct Line {
        std::wstring text;
        int severity;
    };
    std::mutex m_lock;
    std::vector<Line> m_lines;
};
