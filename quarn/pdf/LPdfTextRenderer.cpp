#include "quarn/pdf/LPdfTextRenderer.h"

#include "quarn/image/LImageCanvas.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

COLORREF ToColorRef(const LPdfColour& c) {
    auto channel = [](double v) { return BYTE(v <= 0 ? 0 : v >= 1 ? 255 : std::lround(v * 255)); };
    return RGB(channel(c.red), channel(c.green), channel(c.blue));
}

// The same face, size and style (the bytes after a face name's end may differ).
bool SameFont(const LOGFONTW& a, const LOGFONTW& b) {
    return memcmp(&a, &b, offsetof(LOGFONTW, lfFaceName)) == 0 &&
           wcsncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

UINT AlignFlag(int align) {
    return align == kAlignCentre ? DT_CENTER : align == kAlignRight ? DT_RIGHT : DT_LEFT;
}

} // namespace

LPdfTextRenderer::~LPdfTextRenderer() {
    if (m_dc)
        DeleteDC(m_dc);
    for (TripleFont& entry : m_fonts)
        DeleteObject(entry.font);
}

bool LPdfTextRenderer::SetFont(HFONT font) {
    LOGFONTW described = {};
    if (!font || !GetObjectW(font, sizeof(described), &described))
        return false;
    m_wanted = described;
    m_haveWanted = true;
    return true;
}

HFONT LPdfTextRenderer::Font() {
    if (!m_haveWanted)
        return nullptr;
    for (const TripleFont& entry : m_fonts)
        if (SameFont(entry.described, m_wanted))
            return entry.font;
    LOGFONTW triple = m_wanted;
    // Half away from zero, like the rest of the writer's rounding.
    triple.lfHeight = LONG(std::round(triple.lfHeight * 3.0));
    triple.lfQuality = CLEARTYPE_QUALITY;
    HFONT made = CreateFontIndirectW(&triple);
    if (made)
        m_fonts.push_back({m_wanted, made});
    return made;
}

HDC LPdfTextRenderer::Dc() {
    if (!m_dc) {
        HDC screen = GetDC(nullptr);
        m_dc = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
    }
    HFONT font = Font();
    if (m_dc && font && font != m_selected) {
        SelectObject(m_dc, font);
        m_selected = font;
    }
    return m_dc;
}

bool LPdfTextRenderer::TripleEmHeight(double* height) {
    HDC dc = Dc();
    UINT size = dc && m_selected ? GetOutlineTextMetricsW(dc, 0, nullptr) : 0;
    if (size == 0)
        return false;
    auto* metrics = static_cast<OUTLINETEXTMETRICW*>(malloc(size));
    bool ok = metrics && GetOutlineTextMetricsW(dc, size, metrics) != 0;
    if (ok)
        *height =
            double(metrics->otmTextMetrics.tmHeight - metrics->otmTextMetrics.tmInternalLeading);
    free(metrics);
    return ok;
}

double LPdfTextRenderer::Width(const wchar_t* text, size_t length) {
    if (length == 0)
        return 0;
    RECT box = {0, 0, 0, 0};
    DrawTextW(Dc(), text, int(length), &box, DT_CALCRECT | DT_NOPREFIX);
    return double(box.right - box.left);
}

double LPdfTextRenderer::WrappedHeight(const wchar_t* text, size_t length, int width) {
    if (length == 0)
        return 0;
    RECT box = {0, 0, width, 0};
    DrawTextW(Dc(), text, int(length), &box, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    return double(box.bottom - box.top);
}

int LPdfTextRenderer::CharWidth(wchar_t c) {
    SIZE size = {};
    GetTextExtentPoint32W(Dc(), &c, 1, &size);
    return size.cx;
}

bool LPdfTextRenderer::RenderOne(const wchar_t* text, size_t length, int align, COLORREF ink,
                                 COLORREF paper, LImage& image) {
    LImageCanvas canvas;
    if (!OpenImageCanvas(image, canvas))
        return false;
    HDC dc = canvas.Dc();
    RECT box = {0, 0, image.Width(), image.Height()};
    HBRUSH brush = CreateSolidBrush(paper);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
    HGDIOBJ previous = SelectObject(dc, Font());
    SetTextColor(dc, ink);
    DrawTextW(dc, text, int(length), &box, DT_NOPREFIX | DT_WORDBREAK | AlignFlag(align));
    SelectObject(dc, previous);
    CloseImageCanvas(canvas);
    return true;
}

bool LPdfTextRenderer::Render(const wchar_t* text, size_t length, int width, int height, int align,
                              LImage& blackOnWhite, LImage& coloured) {
    LImageInfo info(kImageBgr24, height, width, false);
    if (!blackOnWhite.Allocate(info) || !coloured.Allocate(info))
        return false;
    return RenderOne(text, length, align, RGB(0, 0, 0), RGB(255, 255, 255), blackOnWhite) &&
           RenderOne(text, length, align, ToColorRef(this->text), ToColorRef(background), coloured);
}
