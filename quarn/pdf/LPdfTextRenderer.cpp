#include "quarn/pdf/LPdfTextRenderer.h"

#include "quarn/image/LImageCanvas.h"

#include <cmath>
#include <cstdlib>

namespace {

COLORREF ToColorRef(const LPdfColour& c) {
    auto channel = [](double v) { return BYTE(v <= 0 ? 0 : v >= 1 ? 255 : std::lround(v * 255)); };
    return RGB(channel(c.red), channel(c.green), channel(c.blue));
}

UINT AlignFlag(int align) {
    return align == kAlignCentre ? DT_CENTER : align == kAlignRight ? DT_RIGHT : DT_LEFT;
}

} // namespace

LPdfTextRenderer::LPdfTextRenderer() {
    HDC screen = GetDC(nullptr);
    m_dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
}

LPdfTextRenderer::~LPdfTextRenderer() {
    if (m_dc)
        DeleteDC(m_dc);
    if (m_font)
        DeleteObject(m_font);
}

bool LPdfTextRenderer::SetFont(HFONT font) {
    LOGFONTW described = {};
    if (!font || !GetObjectW(font, sizeof(described), &described))
        return false;
    // Half away from zero, like the rest of the writer's rounding.
    described.lfHeight = LONG(std::round(described.lfHeight * 3.0));
    described.lfQuality = CLEARTYPE_QUALITY;
    HFONT triple = CreateFontIndirectW(&described);
    if (!triple)
        return false;
    SelectObject(m_dc, triple);
    if (m_font)
        DeleteObject(m_font);
    m_font = triple;
    return true;
}

bool LPdfTextRenderer::TripleEmHeight(double* height) const {
    UINT size = m_font ? GetOutlineTextMetricsW(m_dc, 0, nullptr) : 0;
    if (size == 0)
        return false;
    auto* metrics = static_cast<OUTLINETEXTMETRICW*>(malloc(size));
    bool ok = metrics && GetOutlineTextMetricsW(m_dc, size, metrics) != 0;
    if (ok)
        *height =
            double(metrics->otmTextMetrics.tmHeight - metrics->otmTextMetrics.tmInternalLeading);
    free(metrics);
    return ok;
}

double LPdfTextRenderer::Width(const wchar_t* text, size_t length) const {
    if (length == 0)
        return 0;
    RECT box = {0, 0, 0, 0};
    DrawTextW(m_dc, text, int(length), &box, DT_CALCRECT | DT_NOPREFIX);
    return double(box.right - box.left);
}

double LPdfTextRenderer::WrappedHeight(const wchar_t* text, size_t length, int width) const {
    if (length == 0)
        return 0;
    RECT box = {0, 0, width, 0};
    DrawTextW(m_dc, text, int(length), &box, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    return double(box.bottom - box.top);
}

int LPdfTextRenderer::CharWidth(wchar_t c) const {
    SIZE size = {};
    GetTextExtentPoint32W(m_dc, &c, 1, &size);
    return size.cx;
}

bool LPdfTextRenderer::RenderOne(const wchar_t* text, size_t length, int align, COLORREF ink,
                                 COLORREF paper, LImage& image) const {
    LImageCanvas canvas;
    if (!OpenImageCanvas(image, canvas))
        return false;
    HDC dc = canvas.Dc();
    RECT box = {0, 0, image.Width(), image.Height()};
    HBRUSH brush = CreateSolidBrush(paper);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
    HGDIOBJ previous = SelectObject(dc, m_font);
    SetTextColor(dc, ink);
    DrawTextW(dc, text, int(length), &box, DT_NOPREFIX | DT_WORDBREAK | AlignFlag(align));
    SelectObject(dc, previous);
    CloseImageCanvas(canvas);
    return true;
}

bool LPdfTextRenderer::Render(const wchar_t* text, size_t length, int width, int height, int align,
                              LImage& blackOnWhite, LImage& coloured) const {
    LImageInfo info(kImageBgr24, height, width, false);
    if (!blackOnWhite.Allocate(info) || !coloured.Allocate(info))
        return false;
    return RenderOne(text, length, align, RGB(0, 0, 0), RGB(255, 255, 255), blackOnWhite) &&
           RenderOne(text, length, align, ToColorRef(this->text), ToColorRef(background), coloured);
}
