#include "quarn/ui/LLinkAreaList.h"

#include "quarn/system/SystemHelpers.h"
#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/LWindow.h"

#include <commctrl.h>

LLinkAreaList::~LLinkAreaList() {
    DestroyHoverTip();
}

void LLinkAreaList::Attach(LWindow* window) {
    m_owner = window->Handle();
    BindMouseListener(window, this);
}

void LLinkAreaList::AddArea(const Area& area) {
    m_areas.push_back(area);
}

void LLinkAreaList::ClearAreas() {
    m_areas.clear();
    m_hovered = -1;
    DestroyHoverTip();
}

const LLinkAreaList::Area* LLinkAreaList::Find(int x, int y) const {
    for (auto area = m_areas.rbegin(); area != m_areas.rend(); ++area) {
        RECT rect = {area->x, area->y, area->x + area->width, area->y + area->height};
        if (IsPointInRect(x, y, rect))
            return &*area;
    }
    return nullptr;
}

int LLinkAreaList::AreaAt(int x, int y) const {
    const Area* area = Find(x, y);
    return area ? area->id : -1;
}

void LLinkAreaList::OnLButtonDown(int x, int y, UINT) {
    const Area* area = Find(x, y);
    if (area && m_owner)
        PostMessageW(m_owner, WM_COMMAND, MAKEWPARAM(area->clickCommand, 0), 0);
}

void LLinkAreaList::OnMouseMove(int x, int y, UINT) {
    // In context-help mode the question-mark cursor stays.
    if (GetCursor() == LoadCursorW(nullptr, IDC_HELP))
        return;
    const Area* area = Find(x, y);
    if (!area) {
        LeaveAreas();
        return;
    }
    SetHandCursor();
    m_cursor = GetCursor();
    if (area->id == m_hovered)
        return;
    // A tip belongs to the area it was shown for.
    DestroyHoverTip();
    m_hovered = area->id;
    if (area->hoverCommand && m_owner)
        PostMessageW(m_owner, WM_COMMAND, MAKEWPARAM(area->hoverCommand, 0), 0);
}

void LLinkAreaList::OnMouseLeave() {
    LeaveAreas();
}

void LLinkAreaList::LeaveAreas() {
    if (m_cursor) {
        SetArrowCursor();
        m_cursor = nullptr;
    }
    m_hovered = -1;
    DestroyHoverTip();
}

void LLinkAreaList::ShowHoverTip(const wchar_t* text) {
    if (!m_owner || m_hovered < 0)
        return;
    if (!m_tip) {
        m_tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, m_owner,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!m_tip)
            return;
        SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, 300);
    }
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = m_owner;
    tool.uId = reinterpret_cast<UINT_PTR>(m_owner);
    tool.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(m_tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    POINT cursor;
    GetCursorPos(&cursor);
    // Below the cursor's hot spot, clear of the arrow itself.
    SendMessageW(m_tip, TTM_TRACKPOSITION, 0,
                 MAKELPARAM(cursor.x + 12, cursor.y + GetSystemMetrics(SM_CYCURSOR) / 2));
    SendMessageW(m_tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void LLinkAreaList::DestroyHoverTip() {
    if (m_tip) {
        // The owner's destruction takes its tip with it.
        if (IsWindow(m_tip))
            DestroyWindow(m_tip);
        m_tip = nullptr;
    }
}
