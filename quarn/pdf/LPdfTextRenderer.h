#pragma once
// GDI side of the PDF writer: measures text in fonts the viewers do not have and renders text
// outside WinAnsi into images. Works at three times the PDF font size for smoother edges.

#include "quarn/image/LImage.h"

#include <windows.h>

#include <vector>

struct LPdfColour {
    double red = 0, green = 0, blue = 0; // 0 to 1
};

enum : int { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };

class LPdfTextRenderer {
public:
    LPdfTextRenderer() = default;
    LPdfTextRenderer(const LPdfTextRenderer&) = delete;
    LPdfTextRenderer& operator=(const LPdfTextRenderer&) = delete;
    ~LPdfTextRenderer();

    // The font to measure and render in: a copy with ClearType quality and three times its
    // height. Standard text never needs it, so the GDI font (and the memory DC) are made
    // only when first asked for, and each face, size and style is made once per writer:
    // reports set the same few fonts again on every row.
    bool SetFont(HFONT font);
    HFONT Font();
    HDC Dc();
    // (tmHeight - tmInternalLeading) of the triple-size font from its outline metrics; false
    // when they are unavailable.
    bool TripleEmHeight(double* height);

    // Sizes at the triple size: the widest line, and the height word-wrapped at a width.
    double Width(const wchar_t* text, size_t length);
    double WrappedHeight(const wchar_t* text, size_t length, int width);
    // Advance width of one character at the triple size.
    int CharWidth(wchar_t c);

    // Renders into two width x height 24-bit images: black on white, and the text colour on
    // the background colour.
    bool Render(const wchar_t* text, size_t length, int width, int height, int align,
                LImage& blackOnWhite, LImage& coloured);

    LPdfColour text;
    LPdfColour background;

private:
    struct TripleFont {
        LOGFONTW described; // the font as set, before tripling
        HFONT font = nullptr;
    };

    bool RenderOne(const wchar_t* text, size_t length, int align, COLORREF ink, COLORREF paper,
                   LImage& image);

    std::vector<TripleFont> m_fonts;
    LOGFONTW m_wanted = {};
    bool m_haveWanted = false;
    HFONT m_selected = nullptr;
    HDC m_dc = nullptr;
};
