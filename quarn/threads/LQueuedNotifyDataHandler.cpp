#include "quarn/threads/LQueuedNotifyDataHandler.h"

#include <cstring>
#include <new>

namespace {

constexpr UINT kDataMessage = WM_USER;
constexpr UINT kValueMessage = WM_USER + 1;

// The posted block: its length, then the bytes.
struct QueuedBlock {
    size_t length;
    unsigned char bytes[1];
};

QueuedBlock* AllocateBlock(const void* data, size_t length) {
    void* memory = ::operator new(offsetof(QueuedBlock, bytes) + length + 1, std::nothrow);
    if (!memory)
        return nullptr;
    QueuedBlock* block = static_cast<QueuedBlock*>(memory);
    block->length = length;
    if (length)
        memcpy(block->bytes, data, length);
    return block;
}

void FreeBlock(QueuedBlock* block) {
    ::operator delete(block);
}

} // namespace

LQueuedNotifyDataHandler::LQueuedNotifyDataHandler(LQueuedNotifyDataOwner* owner) : m_owner(owner) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc); // fails harmlessly when already registered
    // A message-only window: it only receives posted messages, and needs none of the work of a
    // top-level window (under Wine a window of the display, a few hundred server requests).
    m_window = CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (m_window)
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LQueuedNotifyDataHandler::~LQueuedNotifyDataHandler() {
    if (!m_window)
        return;
    MSG msg;
    while (PeekMessageW(&msg, m_window, kDataMessage, kDataMessage, PM_REMOVE))
        FreeBlock(reinterpret_cast<QueuedBlock*>(msg.lParam));
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
    m_window = nullptr;
}

bool LQueuedNotifyDataHandler::PostData(int code, const void* data, size_t length) {
    QueuedBlock* block = AllocateBlock(data, length);
    if (!block)
        return false;
    if (!m_window || !PostMessageW(m_window, kDataMessage, static_cast<WPARAM>(code),
                                   reinterpret_cast<LPARAM>(block))) {
        FreeBlock(block);
        return false;
    }
    return true;
}

bool LQueuedNotifyDataHandler::PostValue(int code) {
    return m_window && PostMessageW(m_window, kValueMessage, static_cast<WPARAM>(code), 0);
}

LRESULT CALLBACK LQueuedNotifyDataHandler::WindowProc(HWND window, UINT message, WPARAM wParam,
                                                      LPARAM lParam) {
    if (message < WM_USER)
        return DefWindowProcW(window, message, wParam, lParam);
    auto* self =
        reinterpret_cast<LQueuedNotifyDataHandler*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    int code = static_cast<int>(wParam);
    if (message == kDataMessage) {
        QueuedBlock* block = reinterpret_cast<QueuedBlock*>(lParam);
        if (self && self->m_owner)
            self->m_owner->OnQueuedNotifyData(code, block->length ? block->bytes : nullptr,
                                              block->length);
        FreeBlock(block);
        return 0;
    }
    if (message == kValueMessage) {
        if (self && self->m_owner)
            self->m_owner->OnQueuedNotifyData(code, nullptr, 0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
