#include "quarn/ui/LBackgroundPainter.h"

#include "quarn/ui/LWindow.h"

namespace {

INT_PTR EraseHook(LWindow* window, WPARAM wParam, LPARAM, LMessageHook* hook) {
    INT_PTR handled = static_cast<LBackgroundPainter*>(hook->object)
                          ->OnEraseBackground(reinterpret_cast<HDC>(wParam));
    // A dialog answers WM_ERASEBKGND through its message result: without it the sender
    // (BeginPaint) is told the background still needs erasing.
    if (handled)
        SetWindowLongPtrW(window->Handle(), DWLP_MSGRESULT, TRUE);
    return handled;
}

INT_PTR ColorHook(LWindow*, WPARAM wParam, LPARAM lParam, LMessageHook* hook) {
    return static_cast<LBackgroundPainter*>(hook->object)
        ->OnControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
}

} // namespace

LBackgroundPainter::~LBackgroundPainter() {
    if (m_pattern)
        DeleteObject(m_pattern);
}

void LBackgroundPainter::Attach(LWindow* window) {
    m_window = window;
    window->AddMessageHookSimple(WM_ERASEBKGND, EraseHook, this);
    window->AddMessageHookSimple(WM_CTLCOLORBTN, ColorHook, this);
    window->AddMessageHookSimple(WM_CTLCOLORDLG, ColorHook, this);
    window->AddMessageHookSimple(WM_CTLCOLORSTATIC, ColorHook, this);
}

void LBackgroundPainter::SetMode(Mode mode) {
    m_mode = mode;
    if (m_pattern) {
        DeleteObject(m_pattern);
        m_pattern = nullptr;
    }
}

void LBackgroundPainter::SetSolidColor(COLORREF color) {
    m_first = color;
    SetMode(kSolid);
    NudgeWindowSize();
}

void LBackgroundPainter::SetVerticalGradient(COLORREF from, COLORREF to) {
    m_first = from;
    m_second = to;
    SetMode(kVerticalGradient);
    NudgeWindowSize();
}

void LBackgroundPainter::SetHorizontalGradient(COLORREF from, COLORREF to) {
    m_first = from;
    m_second = to;
    SetMode(kHorizontalGradient);
}

void LBackgroundPainter::SetBrush(LSolidBrush* brush) {
    m_brush = brush;
    SetMode(kBrush);
}

void LBackgroundPainter::SetBitmap(HBITMAP bitmap) {
    m_bitmap = bitmap;
    SetMode(kBitmap);
}

void LBackgroundPainter::NudgeWindowSize() {
    HWND window = m_window ? m_window->Handle() : nullptr;
    if (!window)
        return;
    RECT rect;
    GetWindowRect(window, &rect);
    UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left - 1, rect.bottom - rect.top - 1,
                 flags);
    SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top, flags);
    InvalidateRect(window, nullptr, TRUE);
}

void LBackgroundPainter::Paint(HWND window, HDC dc, const RECT& rect) {
    LCanvas canvas;
    canvas.dc = dc;
    canvas.rect = rect;
    switch (m_mode) {
    case kSolid:
        FillRectWithColor(canvas, m_first);
        break;
    case kBrush:
        if (m_brush)
            FillRect(dc, &rect, m_brush->Handle());
        break;
    case kBitmap:
        if (m_bitmap)
            StretchBitmapToRect(dc, rect, m_bitmap);
        break;
    case kHorizontalGradient:
    case kVerticalGradient:
        if (!FillGradientRect(rect, canvas, m_mode == kHorizontalGradient, m_first, m_second))
            FillRectWithColor(canvas, m_first);
        break;
    case kParentStaticBrush: {
        HWND parent = GetParent(window);
        auto brush = parent
                         ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSTATIC,
                                                                 reinterpret_cast<WPARAM>(dc),
                                                                 reinterpret_cast<LPARAM>(window)))
                         : nullptr;
        if (brush)
            FillRect(dc, &rect, brush);
        break;
    }
    default:
        break;
    }
}

bool LBackgroundPainter::RebuildPattern() {
    HWND window = m_window->Handle();
    RECT client;
    GetClientRect(window, &client);
    SIZE size = {client.right, client.bottom};
    if (m_pattern && size.cx == m_size.cx && size.cy == m_size.cy)
        return true;
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    HDC windowDc = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(windowDc, size.cx, size.cy) : nullptr;
    ReleaseDC(window, windowDc);
    if (!bitmap) {
        if (memory)
            DeleteDC(memory);
        return false;
    }
    HGDIOBJ old = SelectObject(memory, bitmap);
    Paint(window, memory, client);
    SelectObject(memory, old);
    DeleteDC(memory);
    HBRUSH pattern = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    if (!pattern)
        return false;
    if (m_pattern)
        DeleteObject(m_pattern);
    m_pattern = pattern;
    m_size = size;
    return true;
}

INT_PTR LBackgroundPainter::OnEraseBackground(HDC dc) {
    if (m_mode == kNone) {
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        return 1;
    }
    if (m_mode == kNothing || !m_window || !m_window->Handle())
        return 0;
    if (!RebuildPattern())
        return 0;
    RECT client;
    GetClientRect(m_window->Handle(), &client);
    FillRect(dc, &client, m_pattern);
    return 1;
}

INT_PTR LBackgroundPainter::OnControlColor(HDC dc, HWND control) {
    if (m_mode == kNothing || m_mode == kNone || !m_window || !m_window->Handle())
        return 0;
    if (!RebuildPattern())
        return 0;
    SetBkMode(dc, TRANSPARENT);
    // The pattern starts at the window's origin; shift it so the control shows its own part.
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, m_window->Handle(), reinterpret_cast<POINT*>(&rect), 2);
    SetBrushOrgEx(dc, -rect.left, -rect.top, nullptr);
    return reinterpret_cast<INT_PTR>(m_pattern);
}

void LDialogPainter::Paint(HWND window, HDC dc, const RECT& rect) {
    LBackgroundPainter::Paint(window, dc, rect);
    LCanvas canvas;
    canvas.dc = dc;
    canvas.rect = rect;
    Draw(canvas);
}
