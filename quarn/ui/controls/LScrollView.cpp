#include "quarn/ui/controls/LScrollView.h"

LRESULT LScrollView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        RefreshSize();
        OnSize();
        UpdateScrollRanges();
        return 0;
    case WM_HSCROLL:
        OnHScrollCode(LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        OnVScrollCode(LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        // One line per wheel message, whatever the delta.
        OnVScrollCode(GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? SB_LINEDOWN : SB_LINEUP);
        break;
    default:
        break;
    }
    return LControl::WindowProc(window, message, wParam, lParam);
}

void LScrollView::Draw(const LCanvas& canvas) {
    DrawContent(canvas, &m_contentHeight, &m_contentWidth, false);
}

void LScrollView::SetBarRange(int bar, int content, int client, int* page, int* position,
                              int* drawn) {
    *page = client + 1;
    if (content < *page)
        *position = 0;
    else if (*position > content - *page)
        *position = content - *page;
    if (*position < 0)
        *position = 0;
    *drawn = *position;
    SCROLLINFO info = {
        sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, content, UINT(*page), *position, 0};
    SetScrollInfo(m_window, bar, &info, TRUE);
}

void LScrollView::UpdateScrollRanges() {
    if (!m_window)
        return;
    LCanvas canvas;
    canvas.dc = GetDC(m_window);
    GetWindowRect(m_window, &canvas.rect);
    DrawContent(canvas, &m_contentHeight, &m_contentWidth, true);
    ReleaseDC(m_window, canvas.dc);

    RECT before;
    GetClientRect(m_window, &before);
    if (m_contentHeight > 0)
        SetBarRange(SB_VERT, m_contentHeight, before.bottom, &m_vPage, &m_vPos, &m_drawnVPos);
    if (m_contentWidth > 0)
        SetBarRange(SB_HORZ, m_contentWidth, before.right, &m_hPage, &m_hPos, &m_drawnHPos);
    // A bar that appeared or went away changed the other direction's room.
    RECT after;
    GetClientRect(m_window, &after);
    if (after.right != before.right && m_contentWidth > 0)
        SetBarRange(SB_HORZ, m_contentWidth, after.right, &m_hPage, &m_hPos, &m_drawnHPos);
    if (after.bottom != before.bottom && m_contentHeight > 0)
        SetBarRange(SB_VERT, m_contentHeight, after.bottom, &m_vPage, &m_vPos, &m_drawnVPos);
    RefreshSize();
    InvalidateRect(m_window, nullptr, FALSE);
    UpdateWindow(m_window);
}

void LScrollView::SetVerticalPos(int position) {
    m_vPos = position;
    SetScrollPos(m_window, SB_VERT, position, TRUE);
}

void LScrollView::SetHorizontalPos(int position) {
    m_hPos = position;
    SetScrollPos(m_window, SB_HORZ, position, TRUE);
}

void LScrollView::OnScrollCode(int bar, int code) {
    if (code > SB_BOTTOM)
        return;
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(m_window, bar, &info);
    int page = bar == SB_VERT ? m_vPage : m_hPage;
    int position = bar == SB_VERT ? m_vPos : m_hPos;
    int line = page / 20 > 1 ? page / 20 : 1;
    switch (code) {
    case SB_LINEUP:
        position -= line;
        break;
    case SB_LINEDOWN:
        position += line;
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default: // SB_THUMBPOSITION, SB_THUMBTRACK
        position = info.nTrackPos;
        break;
    }
    if (position > info.nMax - page)
        position = info.nMax - page;
    if (position < info.nMin)
        position = info.nMin;
    if (bar == SB_VERT)
        SetVerticalPos(position);
    else
        SetHorizontalPos(position);
    ScrollToPosition();
}

void LScrollView::OnVScrollCode(int code) {
    OnScrollCode(SB_VERT, code);
}

void LScrollView::OnHScrollCode(int code) {
    OnScrollCode(SB_HORZ, code);
}

void LScrollView::ScrollToPosition() {
    if (m_hPos == m_drawnHPos && m_vPos == m_drawnVPos)
        return;
    ScrollWindowEx(m_window, m_drawnHPos - m_hPos, m_drawnVPos - m_vPos, nullptr, nullptr, nullptr,
                   nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE);
    m_drawnHPos = m_hPos;
    m_drawnVPos = m_vPos;
}
