#pragma once
// GDI side of the PDF writer: measures text in fonts the viewers do not have and renders text
// outside WinAnsi into images. Works at three times the PDF font size for smoother edges.

#include "quarn/image/LImage.h"

#include <windows.h>

struct LPdfColour {
    double red = 0, green = 0, blue = 0; // 0 to 1
};

enum : int { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };

class LPdfTextRenderer {
public:
    LPdfTextRenderer();
    LPdfTextRenderer(const LPdfTextRenderer&) = delete;
    LPdfTextRenderer& operator=(const LPdfTextRenderer&) = delete;
    ~LPdfTextRenderer();

    // A copy of the font with ClearType quality and three times its height.
    bool SetFont(HFONT font);
    HFONT Font() const { return m_font; }
    HDC Dc() const { return m_dc; }
    // (tmHeight - tmInternalLeading) of the triple-size font from its outline metrics; false
    // when they are unavailable.
    bool TripleEmHeight(double* height) const;

    // Sizes at the triple size: the widest line, and the height word-wrapped at a width.
    double Width(const wchar_t* text, size_t length) const;
    double WrappedHeight(const wchar_t* text, size_t length, int width) const;
    // Advance width of one character at the triple size.
    int CharWidth(wchar_t c) const;

    // Renders into two width x height 24-bit images: black on white, and the text colour on
    // the background colour.
    bool Render(const wchar_t* text, size_t length, int width, int height, int align,
                LImage& blackOnWhite, LImage& coloured) const;

    LPdfColour text;
    LPdfColour background;

private:
    bool RenderOne(const wchar_t* text, size_t length, int align, COLORREF ink, COLORREF paper,
                   LImage& image) const;

    HFONT m_font = nullptr;
    HDC m_dc = nullptr;
};
