#include "quarn/report/LPageCanvas.h"

#include <cwchar>

LPageCanvas::LPageCanvas(HDC dc, int width, int height)
    : m_dc(dc), m_width(width), m_height(height) {
    CreateFonts();
}

LPageCanvas::~LPageCanvas() {
    UnselectFont(m_selected);
}

void LPageCanvas::CreateFonts() {
    for (int i = 0; i < kReportFontCount; ++i)
        m_fonts[i].Reset(
            CreateReportFont(ReportFont(i), PointsToPixelsY(kReportFontSpecs[i].points)));
}

void LPageCanvas::GetMappingRatio(double* ratioX, double* ratioY) {
    SIZE window = {}, viewport = {};
    GetWindowExtEx(m_dc, &window);
    GetViewportExtEx(m_dc, &viewport);
    *ratioX = viewport.cx ? double(window.cx) / viewport.cx : 0;
    *ratioY = viewport.cy ? double(window.cy) / viewport.cy : 0;
}

void LPageCanvas::SetMappingExtent(int extentX, int extentY, double* previousX, double* previousY,
                                   int mode) {
    GetMappingRatio(previousX, previousY);
    double windowX = extentX, windowY = extentY;
    // Bit 0: compose with the ratio in force.
    if (mode & 1) {
        windowX *= *previousX;
        windowY *= *previousY;
    }
    SetMapMode(m_dc, MM_ANISOTROPIC);
    SetWindowExtEx(m_dc, int(windowX), int(windowY), nullptr);
    SetViewportExtEx(m_dc, m_width, m_height, nullptr);
}

void LPageCanvas::ScaleMapping(double scaleX, double scaleY, double* previousX, double* previousY,
                               int mode) {
    SetMappingExtent(int(m_width * scaleX), int(m_height * scaleY), previousX, previousY, mode);
}

bool LPageCanvas::EndPage() {
    return ::EndPage(m_dc) > 0;
}

void LPageCanvas::Fail(DWORD error) {
    if (!m_error)
        m_error = error ? error : ERROR_GEN_FAILURE;
}

void LPageCanvas::SelectFont(LPageFontHolder& holder) {
    HGDIOBJ previous = SelectObject(m_dc, holder.font);
    if (!holder.previous)
        holder.previous = previous;
}

void LPageCanvas::UnselectFont(LPageFontHolder& holder) {
    if (holder.previous)
        SelectObject(m_dc, holder.previous);
    holder.previous = nullptr;
}

void LPageCanvas::DrawText(const wchar_t* text, int x, int y) {
    if (text)
        DrawTextLine(text, wcslen(text), x, y);
}

void LPageCanvas::DrawWrappedText(const wchar_t* text, int x, int y, int width, int height) {
    std::vector<ReportLine> lines;
    BreakReportText(*this, text, width, lines);
    int lineHeight = LineHeight();
    size_t fits = lineHeight > 0 ? size_t(height / lineHeight) : lines.size();
    DrawReportLines(*this, text, lines, 0, fits, x, y, width, kReportAlignLeft);
}

void LPageCanvas::DrawTextRight(const wchar_t* text, int x, int y, int width) {
    DrawReportText(*this, text, x, y, width, kReportAlignRight);
}

void LPageCanvas::DrawTextCentred(const wchar_t* text, int x, int y, int width) {
    DrawReportText(*this, text, x, y, width, kReportAlignCentre);
}

int LPageCanvas::MeasureTextWidth(const wchar_t* text) {
    TEXTMETRICW metrics = {};
    GetTextMetricsW(m_dc, &metrics);
    return MeasureReportTextWidth(*this, text) + metrics.tmOverhang;
}

int LPageCanvas::MeasureWrappedHeight(const wchar_t* text, int width) {
    return MeasureReportText(*this, text, width);
}

int LPageCanvas::ScaleToDpiX(double inches) const {
    return int(GetDeviceCaps(m_dc, LOGPIXELSX) * inches);
}

int LPageCanvas::ScaleToDpiY(double inches) const {
    return int(GetDeviceCaps(m_dc, LOGPIXELSY) * inches);
}

int LPageCanvas::PointsToPixelsY(int points) const {
    return GetDeviceCaps(m_dc, LOGPIXELSY) * points / 72;
}

int LPageCanvas::GetPhysicalOffsetX() const {
    return GetDeviceCaps(m_dc, PHYSICALOFFSETX);
}

int LPageCanvas::GetPhysicalOffsetY() const {
    return GetDeviceCaps(m_dc, PHYSICALOFFSETY);
}

void LPageCanvas::DrawLine(int x1, int y1, int x2, int y2) {
    MoveToEx(m_dc, x1, y1, nullptr);
    LineTo(m_dc, x2, y2);
}

void LPageCanvas::DrawBitmap(HBITMAP bitmap, int x, int y, int width, int height) {
    DIBSECTION section = {};
    if (GetObjectW(bitmap, sizeof(section), &section) != sizeof(section) || !section.dsBm.bmBits)
        return;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info = {};
    info.header = section.dsBmih;
    if (section.dsBmih.biBitCount <= 8) {
        HDC memory = CreateCompatibleDC(m_dc);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        UINT count = GetDIBColorTable(memory, 0, 256, info.colours);
        SelectObject(memory, previous);
        DeleteDC(memory);
        info.header.biClrUsed = count;
    }
    SetStretchBltMode(m_dc, HALFTONE);
    StretchDIBits(m_dc, x, y, width, height, 0, 0, section.dsBm.bmWidth, section.dsBm.bmHeight,
                  section.dsBm.bmBits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                  SRCCOPY);
}

void LPageCanvas::UseFont(ReportFont font) {
    m_font = font;
    m_selected.font = m_fonts[font].Handle();
    SelectFont(m_selected);
}

int LPageCanvas::TextWidth(const wchar_t* text, size_t length) {
    SIZE size = {};
    if (length)
        GetTextExtentPoint32W(m_dc, text, int(length), &size);
    return size.cx;
}

int LPageCanvas::LineHeight() {
    TEXTMETRICW metrics = {};
    GetTextMetricsW(m_dc, &metrics);
    return metrics.tmHeight;
}

size_t LPageCanvas::FitLine(const wchar_t* text, size_t length, int width) {
    if (length == 0 || width <= 0)
        return 0;
    int fit = 0;
    SIZE size = {};
    if (!GetTextExtentExPointW(m_dc, text, int(length), width, &fit, nullptr, &size))
        return 0;
    return BackUpToBlank(text, length, size_t(fit));
}

void LPageCanvas::DrawTextLine(const wchar_t* text, size_t length, int x, int y) {
    SetBkMode(m_dc, TRANSPARENT);
    SetTextAlign(m_dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    TextOutW(m_dc, x, y, text, int(length));
}

void LPageCanvas::BeginPage() {
    if (Failed())
        return;
    if (!StartPage()) {
        Fail(GetLastError());
        return;
    }
    // Some drivers reset the DC at each page.
    UseFont(m_font);
}

void LPageCanvas::FinishPage() {
    if (!Failed() && !EndPage())
        Fail(GetLastError());
}

bool LPrinterCanvas::StartPage() {
    return ::StartPage(m_dc) > 0;
}
