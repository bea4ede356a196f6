#pragma once
// Changes a details list's columns without drawing and, while the list is not on screen, while
// it shows as a plain list; then shows the details again, laid out and drawn once. A details
// list lays its header out again for every column inserted or sized (under Wine two header
// moves each, a dozen requests to the window server). Nested changes of a list not on screen
// leave the work to the outermost. Only a list with WS_VISIBLE stops drawing: turning drawing
// back on shows a window.

#include <windows.h>

#include <commctrl.h>

class LListColumnChange {
public:
    explicit LListColumnChange(HWND list) {
        const LONG style = GetWindowLongW(list, GWL_STYLE);
        if ((style & LVS_TYPEMASK) != LVS_REPORT)
            return;
        m_list = list;
        m_drawn = (style & WS_VISIBLE) != 0;
        // A list on screen keeps its view, so that its scroll position stays as the user left it.
        m_asList = !IsWindowVisible(list);
        if (m_drawn)
            SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        if (m_asList)
            SetWindowLongW(list, GWL_STYLE, (style & ~LVS_TYPEMASK) | LVS_LIST);
    }
    ~LListColumnChange() {
        if (!m_list)
            return;
        if (m_asList) {
            const LONG style = GetWindowLongW(m_list, GWL_STYLE);
            SetWindowLongW(m_list, GWL_STYLE, (style & ~LVS_TYPEMASK) | LVS_REPORT);
        }
        if (!m_drawn)
            return;
        SendMessageW(m_list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(m_list, nullptr, TRUE);
    }
    LListColumnChange(const LListColumnChange&) = delete;
    LListColumnChange& operator=(const LListColumnChange&) = delete;

private:
    HWND m_list = nullptr;
    bool m_drawn = false;
    bool m_asList = false;
};
