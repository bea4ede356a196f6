#include "quarn/ui/GdiHolders.h"

#include "quarn/base/TextConvert.h"

#include <stdlib.h>
#include <wchar.h>

LFont::LFont(int height, int weight, int pitchAndFamily, bool underline, const wchar_t* face) {
    m_font = CreateFontW(height, 0, 0, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         static_cast<DWORD>(pitchAndFamily), face);
}

void LFont::Reset(HFONT font) {
    if (m_font && m_font != font)
        DeleteObject(m_font);
    m_font = font;
}

static bool GetControlLogFont(HWND control, LOGFONTW* logFont) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    if (!font)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return GetObjectW(font, sizeof *logFont, logFont) == sizeof *logFont;
}

bool LFont::CreateFromControl(HWND control, int sizeDelta, bool bold, bool underline) {
    LOGFONTW logFont;
    if (!GetControlLogFont(control, &logFont))
        return false;
    logFont.lfHeight =
        logFont.lfHeight < 0 ? logFont.lfHeight - sizeDelta : logFont.lfHeight + sizeDelta;
    if (bold)
        logFont.lfWeight = FW_BOLD;
    logFont.lfUnderline = underline;
    Reset(CreateFontIndirectW(&logFont));
    return m_font != nullptr;
}

bool LFont::CreateSmoothCopy(HFONT font) {
    LOGFONTW logFont;
    if (GetObjectW(font, sizeof logFont, &logFont) != sizeof logFont)
        return false;
    logFont.lfQuality = CLEARTYPE_NATURAL_QUALITY;
    Reset(CreateFontIndirectW(&logFont));
    return m_font != nullptr;
}

int GetFontFaceName(HFONT font, wchar_t* out) {
    out[0] = 0;
    LOGFONTW logFont;
    if (GetObjectW(font, sizeof logFont, &logFont) != sizeof logFont)
        return 0;
    CopyStringW(logFont.lfFaceName, out, 260);
    return static_cast<int>(wcslen(out));
}

int GetFontHeight(HFONT font) {
    LOGFONTW logFont;
    if (GetObjectW(font, sizeof logFont, &logFont) != sizeof logFont)
        return 0;
    return logFont.lfHeight;
}

void SetFontHeight(LFont* font, int height) {
    LOGFONTW logFont;
    if (!font->Handle() || GetObjectW(font->Handle(), sizeof logFont, &logFont) != sizeof logFont ||
        logFont.lfHeight == height)
        return;
    logFont.lfHeight = height;
    font->Reset(CreateFontIndirectW(&logFont));
}

void LSolidBrush::Reset(HBRUSH brush) {
    if (m_brush && m_brush != brush)
        DeleteObject(m_brush);
    m_brush = brush;
}

LPen::LPen(int width, COLORREF color) : m_pen(CreatePen(PS_SOLID, width, color)), m_width(width) {}

LPen::~LPen() {
    Deselect();
    if (m_pen)
        DeleteObject(m_pen);
}

void LPen::Deselect() {
    if (m_dc && m_replaced)
        SelectObject(m_dc, m_replaced);
    m_dc = nullptr;
    m_replaced = nullptr;
}

void LPen::SetColor(COLORREF color) {
    HDC dc = m_dc;
    Deselect();
    if (m_pen)
        DeleteObject(m_pen);
    m_pen = CreatePen(PS_SOLID, m_width, color);
    if (dc) {
        LCanvas canvas;
        canvas.dc = dc;
        SelectInto(canvas);
    }
}

void LPen::SelectInto(const LCanvas& canvas) {
    Deselect();
    m_dc = canvas.dc;
    m_replaced = SelectObject(canvas.dc, m_pen);
}

void FillRectWithColor(const LCanvas& canvas, COLORREF color) {
    // ExtTextOut with an opaque rectangle fills without making a brush.
    COLORREF old = SetBkColor(canvas.dc, color);
    ExtTextOutW(canvas.dc, 0, 0, ETO_OPAQUE, &canvas.rect, nullptr, 0, nullptr);
    SetBkColor(canvas.dc, old);
}

void FillCanvasRectWithColor(const LCanvas& canvas, COLORREF color, int left, int top, int width,
                             int height) {
    LCanvas part = canvas;
    SetRect(&part.rect, left, top, left + width, top + height);
    FillRectWithColor(part, color);
}

void FrameRectWithBrush(const LCanvas& canvas, HBRUSH brush, int x, int y, int width, int height) {
    RECT rect = {x, y, x + width, y + height};
    FrameRect(canvas.dc, &rect, brush);
}

void DrawLine(const LCanvas& canvas, int x1, int y1, int x2, int y2) {
    MoveToEx(canvas.dc, x1, y1, nullptr);
    LineTo(canvas.dc, x2, y2);
}

bool FillGradientRect(const RECT& rect, const LCanvas& canvas, bool horizontal, COLORREF from,
                      COLORREF to) {
    TRIVERTEX vertices[2] = {};
    vertices[0].x = rect.left;
    vertices[0].y = rect.top;
    vertices[0].Red = static_cast<COLOR16>(GetRValue(from) << 8);
    vertices[0].Green = static_cast<COLOR16>(GetGValue(from) << 8);
    vertices[0].Blue = static_cast<COLOR16>(GetBValue(from) << 8);
    vertices[1].x = rect.right;
    vertices[1].y = rect.bottom;
    vertices[1].Red = static_cast<COLOR16>(GetRValue(to) << 8);
    vertices[1].Green = static_cast<COLOR16>(GetGValue(to) << 8);
    vertices[1].Blue = static_cast<COLOR16>(GetBValue(to) << 8);
    GRADIENT_RECT mesh = {0, 1};
    return GradientFill(canvas.dc, vertices, 2, &mesh, 1,
                        horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V) != FALSE;
}

SIZE GetBitmapSize(HBITMAP bitmap) {
    BITMAP info = {};
    SIZE size = {0, 0};
    if (bitmap && GetObjectW(bitmap, sizeof info, &info)) {
        size.cx = info.bmWidth;
        size.cy = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    }
    return size;
}

void StretchBitmapToRect(HDC dc, const RECT& rect, HBITMAP bitmap) {
    HDC memory = CreateCompatibleDC(dc);
    if (!memory)
        return;
    HGDIOBJ old = SelectObject(memory, bitmap);
    SIZE size = GetBitmapSize(bitmap);
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memory, 0,
               0, size.cx, size.cy, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

HICON LoadIconResource(int id) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                         IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

void LBitmapHolder::Reset(HBITMAP bitmap) {
    if (m_bitmap && m_bitmap != bitmap)
        DeleteObject(m_bitmap);
    m_bitmap = bitmap;
}

bool LBitmapHolder::LoadBitmapResource(int id) {
    auto bitmap = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        return false;
    Reset(bitmap);
    return true;
}

void SetCursorIfChanged(HCURSOR cursor) {
    if (GetCursor() != cursor)
        SetCursor(cursor);
}

void SetArrowCursor() {
    SetCursorIfChanged(LoadCursorW(nullptr, IDC_ARROW));
}

void SetHandCursor() {
    SetCursorIfChanged(LoadCursorW(nullptr, IDC_HAND));
}
