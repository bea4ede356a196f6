#pragma once
// Stops a list view drawing while its rows or columns change, and repaints it once at the end.
// A list view that draws moves its header and resets its scroll bars after every inserted row,
// column and width. Only a list with WS_VISIBLE is paused: turning drawing back on shows a
// window, so a hidden list is left as it is.

#include <windows.h>

class LListRedrawPause {
public:
    explicit LListRedrawPause(HWND list)
        : m_list((GetWindowLongW(list, GWL_STYLE) & WS_VISIBLE) ? list : nullptr) {
        if (m_list)
            SendMessageW(m_list, WM_SETREDRAW, FALSE, 0);
    }
    ~LListRedrawPause() {
        if (!m_list)
            return;
        SendMessageW(m_list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(m_list, nullptr, TRUE);
    }
    LListRedrawPause(const LListRedrawPause&) = delete;
    LListRedrawPause& operator=(const LListRedrawPause&) = delete;

private:
    HWND m_list;
};
