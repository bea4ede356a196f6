#pragma once
// Hands data from worker threads to the GUI thread: a hidden window made on the GUI thread,
// to which any thread posts a code and a copy of some bytes; the window's owner receives them
// on the GUI thread.

#include <windows.h>

#include <cstddef>

class LQueuedNotifyDataOwner {
public:
    virtual ~LQueuedNotifyDataOwner() = default;
    // On the GUI thread. data is null (and length 0) for a posted value; the block is freed
    // after the call.
    virtual void OnQueuedNotifyData(int code, const void* data, size_t length) = 0;
};

class LQueuedNotifyDataHandler {
public:
    static constexpr wchar_t kClassName[] = L"LQueuedNotifyDataHandler";

    // Registers the class and makes the window on the calling (GUI) thread.
    explicit LQueuedNotifyDataHandler(LQueuedNotifyDataOwner* owner);
    LQueuedNotifyDataHandler(const LQueuedNotifyDataHandler&) = delete;
    LQueuedNotifyDataHandler& operator=(const LQueuedNotifyDataHandler&) = delete;
    // Frees the blocks still queued and destroys the window (on the GUI thread).
    ~LQueuedNotifyDataHandler();

    // From any thread: posts the code with a copy of the bytes. False when the window is gone
    // or the queue refused the message (the copy is freed).
    bool PostData(int code, const void* data, size_t length);
    // From any thread: posts the code alone.
    bool PostValue(int code);

    HWND Window() const { return m_window; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    LQueuedNotifyDataOwner* m_owner;
    HWND m_window = nullptr;
};
