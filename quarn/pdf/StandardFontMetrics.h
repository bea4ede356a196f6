#pragma once
// Advance widths of the viewers' built-in Helvetica faces, in thousandths of the font size, by
// WinAnsi code (0 for codes without a glyph).

#include <cstdint>

struct StandardFontMetrics {
    const char* name;
    uint16_t widths[256];
};

// "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique".
extern const StandardFontMetrics kStandardFontMetrics[4];

// Vertical metrics shared by the four faces.
constexpr int kHelveticaAscender = 718;
constexpr int kHelveticaDescender = -207;

// The metrics of a Helvetica face by its base font name, or null.
const StandardFontMetrics* FindStandardFont(const char* name);
