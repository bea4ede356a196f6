#pragma once
// The system's PDF 1.4 writer. Coordinates and sizes are device units of the writer's DPI, x to
// the right and y downwards from the top left of the page. Text is set in the viewers' built-in
// Helvetica faces and measured with their metrics; text outside WinAnsi is drawn by GDI into an
// image with a grey soft mask; bitmaps are embedded as JPEG. Only the JPEG data is compressed.
//
// Every write is checked: the first failure sticks, later operations write nothing, and
// finishing answers false, so no caller reports a truncated file as saved.

#include "quarn/base/LByteBuffer.h"
#include "quarn/pdf/LPdfOutput.h"
#include "quarn/pdf/LPdfTextRenderer.h"

#include <windows.h>
#include <cstdint>
#include <vector>

struct StandardFontMetrics;

class LPdfWriter {
public:
    // Creates the file (see LPdfFileSink) and writes the header; IsOpen tells whether it could.
    LPdfWriter(const wchar_t* path, int pageTypeCode);
    // Writes into a sink of the caller's, which the writer then owns (null: not open).
    LPdfWriter(LPdfSink* sink, int pageTypeCode);
    LPdfWriter(const LPdfWriter&) = delete;
    LPdfWriter& operator=(const LPdfWriter&) = delete;
    // Closes the file without finishing it.
    virtual ~LPdfWriter();

    bool IsOpen() const { return m_out.IsOpen(); }
    // No write has failed so far (a failure shows once its buffered bytes were due).
    bool IsGood() const { return m_out.IsGood(); }
    int PageWidth() const { return m_pageWidth; }
    int PageHeight() const { return m_pageHeight; }
    int Dpi() const { return m_dpi; }

    void StartPage();
    void EndPage();
    void SetFont(HFONT font);
    void DrawLine(int x1, int y1, int x2, int y2);

    double MeasureText(const wchar_t* text);
    int GetTextWidth(const wchar_t* text);
    int GetTextHeight(const wchar_t* text, int width);
    void DrawText(const wchar_t* text, int x, int y);
    void DrawTextRight(const wchar_t* text, int x, int y, int width);
    void DrawTextCentred(const wchar_t* text, int x, int y, int width);
    void DrawTextInBox(const wchar_t* text, int x, int y, int width, int height);
    void DrawBitmap(HBITMAP bitmap, int x, int y, int width, int height);

    // Drawing settings; the defaults are black text, no extra spacing, scale 1, quality 80.
    void SetTextColour(double red, double green, double blue);
    void SetWordSpacing(double spacing) { m_wordSpacing = spacing; }
    // Extra space between lines in inches (multiplied by the DPI).
    void SetLineSpacing(double inches) { m_lineSpacing = inches; }
    void SetHorizontalScale(double scale) { m_horizontalScale = scale; }
    void SetJpegQuality(int quality) { m_jpegQuality = quality; }

    // What the current font resolved to.
    const char* FontName() const { return m_fontName; }
    double FontSize() const { return m_fontSize; }
    bool FontIsNonStandard() const { return m_fontNonStandard; }
    bool TextWasImage() const { return m_textAsImage; }

    // The line breaker: from text (length units), the characters of the next line at most
    // width wide and the line's own length (without its CR/LF); 0 when nothing fits.
    size_t BreakLine(const wchar_t* text, size_t length, double width, bool onlyAtBlanks,
                     size_t* lineLength);

protected:
    // Writes the catalog; its object number becomes the root.
    virtual void WriteCatalog();
    // Pages object, catalog, cross-reference table, trailer and the pages' /Parent numbers;
    // then closes the file. Answers whether every write since the start succeeded.
    bool FinishDocument();

    int WriteObject(const LByteBuffer& text);
    int WriteStreamObject(const LByteBuffer& dictionary, const void* data, size_t length);

    int m_pagesObject = 0;
    int m_rootObject = 0;

private:
    struct NamedObject {
        LByteBuffer name;
        int object;
    };
    struct FontObjectEntry {
        LByteBuffer baseName;
        LByteBuffer resource; // "/FNT_" and the base name with other characters as "_"
        int object;
    };
    // A page's resource: its object and its dictionary entry "name n 0 R".
    struct PageResource {
        int object;
        LByteBuffer entry;
    };

    void Write(const void* data, size_t length) { m_out.Write(data, length); }
    void Write(const LByteBuffer& bytes) { Write(bytes.Data(), bytes.Length()); }
    // "n 0 obj" of the next object number, which it takes.
    int StartObject();
    bool CanDraw() const { return m_pageOpen && IsGood(); }
    void WritePageObject();
    void FlushPath();
    void AppendContent(const LByteBuffer& content);
    void AddResource(std::vector<PageResource>& list, const char* name, int object, bool once);
    const FontObjectEntry& FontObject();
    int WriteTrueTypeFont();

    // Text.
    bool IsWinAnsi(const wchar_t* text, size_t length) const;
    double LineHeight() const;
    double LinePitch() const;
    double StandardWidth(const wchar_t* text, size_t length) const;
    double MeasureRange(const wchar_t* text, size_t length);
    double LineWidthForAlign(const wchar_t* text, size_t length);
    double OneLineHeight(const wchar_t* text, size_t length, int width);
    void DrawAligned(const wchar_t* text, int x, int y, int width, int align);
    void DrawStandardLine(const wchar_t* text, size_t length, double x, double baseline);
    void DrawTextImage(const wchar_t* text, size_t length, double x, double baseline, int align,
                       int boxWidth);
    void NextImageName(char* name);

    LPdfOutput m_out;
    // Reused for each object's head and dictionary and each drawing's content, so drawing
    // allocates nothing once they have grown.
    LByteBuffer m_head;
    LByteBuffer m_content;

    int m_pageWidth = 595;
    int m_pageHeight = 842;
    int m_dpi = 72;
    bool m_textAsImage = false;
    int m_nextObject = 1;
    std::vector<uint32_t> m_objectOffsets;
    uint32_t m_xrefOffset = 0;
    std::vector<int> m_pageObjects;
    std::vector<uint32_t> m_parentPlaceholders;
    std::vector<NamedObject> m_images;
    std::vector<FontObjectEntry> m_fonts;
    int m_currentFont = -1; // index in m_fonts of the current font once it was written
    std::vector<PageResource> m_pageXObjects; // newest first
    std::vector<PageResource> m_pageFonts;
    std::vector<int> m_pageContents; // content stream objects in drawing order

    bool m_fontNonStandard = false;
    char m_fontName[260] = "Helvetica";
    double m_fontSize = 12;
    const StandardFontMetrics* m_metrics = nullptr;
    LPdfColour m_textColour;
    bool m_colourSet = false;
    bool m_underline = false;
    bool m_pageOpen = false;
    bool m_greyImages = false;
    bool m_colourImages = false;
    bool m_usesText = false;
    double m_wordSpacing = 0;
    double m_lineSpacing = 0;
    bool m_pathOpen = false;
    bool m_strokePending = false;
    LByteBuffer m_path;
    LPdfTextRenderer m_renderer;
    int m_jpegQuality = 80;
    int m_imageCounter = 1;
    double m_horizontalScale = 1.0;
};

// A writer that finishes the document when it is destroyed. Call Finish to learn whether the
// file was written whole.
class LPdfDocument : public LPdfWriter {
public:
    using LPdfWriter::LPdfWriter;
    ~LPdfDocument() override;
    bool Finish();

private:
    bool m_finished = false;
    bool m_result = false;
};
