#pragma once
// What a report is drawn on: a PDF file (PdfReportSurface) or a printed or previewed page
// (LPageCanvas). Reports are written once against this interface, so every output shows the
// same content. Units are the target's: PDF points or device pixels, y downwards.
//
// Text is broken into lines here, by one rule for both targets: hard breaks at CR, LF or
// CR LF, soft breaks at the last blank that fits, and a word wider than the room broken where
// it must be. Measuring and drawing use the same lines, so a measured height is what a drawing
// takes.

#include "quarn/report/ReportTable.h"

#include <windows.h>

#include <cstddef>
#include <vector>

// The fonts of the reports (all Helvetica).
enum ReportFont {
    kReportTitleFont,    // 18 pt bold
    kReportNameFont,     // 11 pt bold: the company name
    kReportFieldFont,    // 11 pt regular: company block, field lines, headings
    kReportTableBold,    // 10 pt bold: caption rows and bold rows
    kReportTableRegular, // 10 pt regular: table bodies
    kReportFontCount
};

// Point size and weight of each report font.
struct ReportFontSpec {
    int points;
    int weight;
};
extern const ReportFontSpec kReportFontSpecs[kReportFontCount];
// The Helvetica font of the report font at that character height in the target's units.
HFONT CreateReportFont(ReportFont font, int height);

class ReportSurface {
public:
    virtual ~ReportSurface() = default;

    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    // A length in inches in the target's units, across and down.
    virtual int LengthX(double inches) const = 0;
    virtual int LengthY(double inches) const = 0;
    // The unprintable edge of the paper (0 on a PDF page).
    virtual int UnprintableX() const { return 0; }
    virtual int UnprintableY() const { return 0; }

    virtual void UseFont(ReportFont font) = 0;
    ReportFont CurrentFont() const { return m_font; }
    // Width of a piece of one line in the current font.
    virtual int TextWidth(const wchar_t* text, size_t length) = 0;
    // The height of one line in the current font.
    virtual int LineHeight() = 0;
    // Of a piece of text without line breaks: how many leading characters go on the first
    // line of the width (backed up to the last blank when a word would be cut; 0 when not
    // even one character fits).
    virtual size_t FitLine(const wchar_t* text, size_t length, int width) = 0;
    // One line (no line breaks) with its top left at x, y.
    virtual void DrawTextLine(const wchar_t* text, size_t length, int x, int y) = 0;
    virtual void DrawRule(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawPicture(HBITMAP bitmap, int x, int y, int width, int height) = 0;

    // Pages: a report begins its first page, breaks pages and ends its last one.
    virtual void BeginPage() = 0;
    virtual void FinishPage() = 0;
    void NewPage() {
        FinishPage();
        BeginPage();
    }
    // A page or write failed; renderers stop drawing.
    virtual bool Failed() const = 0;

protected:
    ReportFont m_font = kReportTableRegular;
};

// One line of a text: where it starts and how many characters it shows.
struct ReportLine {
    size_t start;
    size_t length;
};

// The lines of a text broken to the width in the current font (none for an empty text).
void BreakReportText(ReportSurface& surface, const wchar_t* text, int width,
                     std::vector<ReportLine>& lines);
// Height of the text broken to the width: its number of lines times the line height.
int MeasureReportText(ReportSurface& surface, const wchar_t* text, int width);
int MeasureReportTextWidth(ReportSurface& surface, const wchar_t* text);
// Draws lines [first, first + count) of a broken text, the first of them at y, each aligned
// in the span x .. x + width.
void DrawReportLines(ReportSurface& surface, const wchar_t* text,
                     const std::vector<ReportLine>& lines, size_t first, size_t count, int x, int y,
                     int width, int alignment);
// Breaks and draws a whole text.
void DrawReportText(ReportSurface& surface, const wchar_t* text, int x, int y, int width,
                    int alignment);

// The longest prefix of text (no line breaks) whose measured width fits, backed up to a blank
// as FitLine says; for targets that measure a prefix count directly.
size_t BackUpToBlank(const wchar_t* text, size_t length, size_t fit);
