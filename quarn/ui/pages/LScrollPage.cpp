#include "quarn/ui/pages/LScrollPage.h"

#include "quarn/log/LLog.h"
#include "quarn/ui/DialogTemplate.h"
#include "quarn/ui/PostRetry.h"

LScrollPage::LScrollPage(bool horizontalBar, bool verticalBar, bool staticEdge)
    : m_horizontalBar(horizontalBar), m_verticalBar(verticalBar), m_staticEdge(staticEdge) {}

LScrollPage::~LScrollPage() = default;

bool LScrollPage::Create(HWND parent) {
    DWORD style =
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | DS_CONTROL;
    if (m_horizontalBar)
        style |= WS_HSCROLL;
    if (m_verticalBar)
        style |= WS_VSCROLL;
    DWORD exStyle = WS_EX_CONTROLPARENT | (m_staticEdge ? WS_EX_STATICEDGE : 0);
    HGLOBAL block = nullptr;
    if (!BuildDialogTemplate(style, &block, 0, 0, nullptr, exStyle))
        return false;
    auto* dialog = static_cast<DLGTEMPLATE*>(GlobalLock(block));
    HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialog, parent,
                                             LWindow::DialogProc, reinterpret_cast<LPARAM>(this));
    GlobalUnlock(block);
    GlobalFree(block);
    return window != nullptr;
}

void LScrollPage::KeepBarsVisible(bool horizontal, bool vertical) {
    m_keepHorizontal = horizontal;
    m_keepVertical = vertical;
}

int LScrollPage::GetClientWidth() const {
    RECT client = {};
    GetClientRect(m_window, &client);
    return client.right;
}

int LScrollPage::GetClientHeight() const {
    RECT client = {};
    GetClientRect(m_window, &client);
    return client.bottom;
}

void LScrollPage::Move(int x, int y, int width, int height) {
    SetWindowPos(m_window, nullptr, x, y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void LScrollPage::SetBar(int bar, int content, int client, bool keepVisible) {
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE, 0, content, UINT(client), 0, 0};
    if (keepVisible)
        info.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(m_window, bar, &info, TRUE);
}

void LScrollPage::SetContentHeight(int height) {
    int clientWidth = GetClientWidth();
    int clientHeight = GetClientHeight();
    bool horizontalNeeded = m_contentWidth >= clientWidth;
    bool verticalNeeded = m_contentHeight >= clientHeight;
    m_contentHeight = height;
    m_contentWidth = kContentWidth;
    if (m_horizontalBar)
        SetBar(SB_HORZ, m_contentWidth, clientWidth, m_keepHorizontal);
    if (m_verticalBar)
        SetBar(SB_VERT, m_contentHeight, clientHeight, m_keepVertical);
    if (m_horizontalBar || m_verticalBar)
        ScrollTo(m_vPos, m_hPos);
    bool changed = (m_horizontalBar && horizontalNeeded != (m_contentWidth >= clientWidth)) ||
                   (m_verticalBar && verticalNeeded != (m_contentHeight >= clientHeight));
    if (changed)
        UpdateScrollBars();
}

void LScrollPage::ScrollTo(int vertical, int horizontal) {
    int clientWidth = GetClientWidth();
    int clientHeight = GetClientHeight();
    if (horizontal < 0 || clientWidth >= m_contentWidth)
        horizontal = 0;
    else if (horizontal > m_contentWidth - clientWidth)
        horizontal = m_contentWidth - clientWidth;
    if (vertical < 0 || clientHeight >= m_contentHeight)
        vertical = 0;
    else if (vertical > m_contentHeight - clientHeight)
        vertical = m_contentHeight - clientHeight;
    if (horizontal == m_hPos && vertical == m_vPos)
        return;
    SCROLLINFO info = {sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    info.nPos = horizontal;
    if (m_horizontalBar)
        SetScrollInfo(m_window, SB_HORZ, &info, TRUE);
    info.nPos = vertical;
    if (m_verticalBar)
        SetScrollInfo(m_window, SB_VERT, &info, TRUE);
    ScrollWindowEx(m_window, m_hPos - horizontal, m_vPos - vertical, nullptr, nullptr, nullptr,
                   nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    m_hPos = horizontal;
    m_vPos = vertical;
    RedrawWindow(m_window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void LScrollPage::UpdateScrollBars() {
    int clientWidth = GetClientWidth();
    int clientHeight = GetClientHeight();
    if (m_horizontalBar)
        SetBar(SB_HORZ, m_contentWidth, clientWidth, m_keepHorizontal);
    if (m_verticalBar)
        SetBar(SB_VERT, m_contentHeight, clientHeight, m_keepVertical);
    ScrollTo(m_vPos, m_hPos);
    // A bar that came or went changed the client area.
    Layout(-m_hPos, -m_vPos, GetClientWidth(), GetClientHeight());
}

int LScrollPage::ScrollCodePosition(int bar, int code, int position, int line, int page) const {
    switch (code) {
    case SB_LINEUP: // SB_LINELEFT
        return position - line;
    case SB_LINEDOWN: // SB_LINERIGHT
        return position + line;
    case SB_PAGEUP:
        return position - page;
    case SB_PAGEDOWN:
        return position + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        SCROLLINFO info = {sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(m_window, bar, &info);
        return info.nTrackPos;
    }
    default: // SB_LEFT, SB_RIGHT, SB_ENDSCROLL keep the position
        return position;
    }
}

void LScrollPage::OnHScroll(int code) {
    int position = ScrollCodePosition(SB_HORZ, code, m_hPos, DluToPixelsX(4), GetClientWidth());
    ScrollTo(m_vPos, position);
}

void LScrollPage::OnVScroll(int code) {
    int position = ScrollCodePosition(SB_VERT, code, m_vPos, DluToPixelsY(10), GetClientHeight());
    ScrollTo(position, m_hPos);
}

void LScrollPage::OnMouseWheel(int delta) {
    if ((m_wheelAccumulator < 0 && delta > 0) || (m_wheelAccumulator > 0 && delta < 0))
        m_wheelAccumulator = 0;
    m_wheelAccumulator += delta;
    if (m_wheelAccumulator > -WHEEL_DELTA && m_wheelAccumulator < WHEEL_DELTA)
        return;
    UINT lines = 0;
    if (!SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        lines = 3;
    int notches = m_wheelAccumulator / WHEEL_DELTA;
    ScrollTo(m_vPos - notches * m_lineStep * int(lines), m_hPos);
    // The rest of a partial notch is dropped.
    m_wheelAccumulator = 0;
}

void LScrollPage::EnableChildren(bool enable) {
    for (HWND child = GetWindow(m_window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        EnableWindow(child, enable);
}

void LScrollPage::OnHelp() {
    HWND parent = GetParent(m_window);
    if (parent && !PostMessageRetrying(parent, WM_COMMAND, IDHELP, 0))
        LogErrorPrintf(L"The help request could not be passed on (error %u)",
                       static_cast<unsigned>(GetLastError()));
}

INT_PTR LScrollPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        UpdateScrollBars();
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Scroll-bar controls on the page scroll something else.
        if (lParam != 0)
            break;
        if (message == WM_HSCROLL)
            OnHScroll(LOWORD(wParam));
        else
            OnVScroll(LOWORD(wParam));
        return TRUE;
    case WM_MOUSEWHEEL:
        OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return FALSE;
    default:
        break;
    }
    return LWindow::WindowProc(message, wParam, lParam);
}
