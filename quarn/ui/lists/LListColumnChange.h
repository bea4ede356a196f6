#pragma once
// Changes a details list's columns without drawing and, while the list is not on screen, while
// it shows as a plain list; then shows the details again, laid out and drawn once. A details
// list lays its header out again for every column inserted or sized (under Wine two header
// moves each, a dozen requests to the window server). Nested changes of a list not on screen
// leave the work to the outermost.

#include "quarn/ui/lists/LListRedrawPause.h"

#include <windows.h>

#include <commctrl.h>

#include <optional>

class LListColumnChange {
public:
    explicit LListColumnChange(HWND list) {
        const LONG style = GetWindowLongW(list, GWL_STYLE);
        if ((style & LVS_TYPEMASK) != LVS_REPORT)
            return;
        // A list on screen keeps its view, so that its scroll position stays as the user left it.
        m_list = IsWindowVisible(list) ? nullptr : list;
        m_pause.emplace(list);
        if (m_list)
            SetWindowLongW(list, GWL_STYLE, (style & ~LVS_TYPEMASK) | LVS_LIST);
    }
    // The pause, ended after this, draws the list again.
    ~LListColumnChange() {
        if (!m_list)
            return;
        const LONG style = GetWindowLongW(m_list, GWL_STYLE);
        SetWindowLongW(m_list, GWL_STYLE, (style & ~LVS_TYPEMASK) | LVS_REPORT);
    }
    LListColumnChange(const LListColumnChange&) = delete;
    LListColumnChange& operator=(const LListColumnChange&) = delete;

private:
    HWND m_list = nullptr; // shown as a plain list while the change runs
    std::optional<LListRedrawPause> m_pause;
};
