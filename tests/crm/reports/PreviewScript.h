#pragma once
// Driving the print preview from a test while its own message loop runs, and reading what it
// shows.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

using Step = std::function<bool()>;

// Steps run one after another from a thread timer while the preview's own message loop runs,
// so keys posted by a step go through that loop as a user's do. A step answers true when it
// is done, false to be asked again at the next tick. After the time-out the preview (when
// one was named) is closed.
class PreviewScript {
public:
    explicit PreviewScript(std::vector<Step> steps, DWORD timeoutMs = 60000);
    ~PreviewScript();
    PreviewScript(const PreviewScript&) = delete;
    PreviewScript& operator=(const PreviewScript&) = delete;

    bool Finished() const { return m_next == m_steps.size(); }
    size_t StepsDone() const { return m_next; }
    HWND preview = nullptr;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

    std::vector<Step> m_steps;
    size_t m_next = 0;
    DWORD m_timeout;
    DWORD m_start;
    UINT_PTR m_timer = 0;
    bool m_busy = false;
};

// The text of a part of the preview's status bar.
std::wstring StatusPart(HWND preview, int part);
// A key as the user's keyboard sends it to the page pane.
void PressKey(HWND preview, UINT key);
