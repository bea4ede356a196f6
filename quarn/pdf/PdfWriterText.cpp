// Fonts, measuring, the line breaker and text drawing of the PDF writer.

#include "quarn/pdf/LPdfWriter.h"

#include "quarn/pdf/PdfFormat.h"
#include "quarn/pdf/StandardFontMetrics.h"
#include "quarn/pdf/WinAnsi.h"

#include <cmath>
#include <cstring>
#include <cwchar>

namespace {

const char* const kHelveticaFaces[4] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
                                        "Helvetica-BoldOblique"};

bool IsBreak(wchar_t c) {
    return c == L'\r' || c == L'\n';
}

// Characters a PDF name cannot hold as they are become #xx.
void AppendNameChar(char*& out, const char* end, uint8_t c) {
    static const char kHex[] = "0123456789ABCDEF";
    bool plain = c > 0x20 && c < 0x7F && !strchr("()<>[]{}/%#", c);
    if (plain && out + 1 < end) {
        *out++ = char(c);
    } else if (!plain && out + 3 < end) {
        *out++ = '#';
        *out++ = kHex[c >> 4];
        *out++ = kHex[c & 15];
    }
}

// The face name in UTF-8 (at most 259 bytes, never a character cut in half).
void FaceNameUtf8(const wchar_t* face, char* out, int capacity) {
    out[0] = 0;
    int length = int(wcslen(face));
    while (length > 0) {
        int n = WideCharToMultiByte(CP_UTF8, 0, face, length, out, capacity - 1, nullptr, nullptr);
        if (n > 0) {
            out[n] = 0;
            return;
        }
        --length;
    }
}

} // namespace

const StandardFontMetrics* FindStandardFont(const char* name) {
    for (const StandardFontMetrics& face : kStandardFontMetrics)
        if (strcmp(face.name, name) == 0)
            return &face;
    return nullptr;
}

void LPdfWriter::SetFont(HFONT font) {
    FlushPath();
    LOGFONTW described = {};
    if (!font || !GetObjectW(font, sizeof(described), &described))
        return;
    m_renderer.SetFont(font);
    char face[260];
    FaceNameUtf8(described.lfFaceName, face, sizeof(face));
    bool bold = described.lfWeight >= FW_BOLD, italic = described.lfItalic != 0;
    m_underline = described.lfUnderline != 0;

    const char* standard = nullptr;
    if (!bold && !italic && FindStandardFont(face))
        standard = FindStandardFont(face)->name;
    else if (strcmp(face, "Helvetica") == 0 || strcmp(face, "Arial") == 0)
        standard = kHelveticaFaces[(bold ? 1 : 0) + (italic ? 2 : 0)];
    if (standard) {
        strcpy(m_fontName, standard);
    } else {
        char* out = m_fontName;
        for (const char* p = face; *p; ++p)
            if (*p != ' ')
                AppendNameChar(out, m_fontName + sizeof(m_fontName), uint8_t(*p));
        *out = 0;
    }
    m_currentFont = -1;
    m_metrics = FindStandardFont(m_fontName);
    m_fontNonStandard = m_metrics == nullptr;

    double em = 0;
    if (described.lfHeight < 0)
        m_fontSize = -described.lfHeight;
    else if (m_renderer.TripleEmHeight(&em))
        m_fontSize = em / 3;
    else
        m_fontSize = described.lfHeight;
}

int LPdfWriter::WriteTrueTypeFont() {
    // Widths and descriptor from GDI: a reader that has no such font substitutes one of the
    // same widths.
    double em = m_fontSize * 3;
    LByteBuffer widths;
    for (int code = 32; code <= 255; ++code) {
        wchar_t c = wchar_t(kWinAnsiCodePoints[code]);
        int width = c && em > 0 ? int(std::lround(m_renderer.CharWidth(c) * 1000.0 / em)) : 0;
        PdfAppendFormat(widths, code == 32 ? "%d" : " %d", width);
    }
    TEXTMETRICW metrics = {};
    GetTextMetricsW(m_renderer.Dc(), &metrics);
    auto scale = [em](LONG v) { return em > 0 ? int(std::lround(v * 1000.0 / em)) : 0; };
    int flags = 32 | (metrics.tmItalic ? 64 : 0);
    LByteBuffer descriptor;
    PdfAppendFormat(descriptor,
                    "<</Type /FontDescriptor /FontName /%s /Flags %d /FontBBox [0 %d %d %d] "
                    "/ItalicAngle %d /Ascent %d /Descent %d /CapHeight %d /StemV %d>>",
                    m_fontName, flags, -scale(metrics.tmDescent), scale(metrics.tmMaxCharWidth),
                    scale(metrics.tmAscent), metrics.tmItalic ? -12 : 0, scale(metrics.tmAscent),
                    -scale(metrics.tmDescent), scale(metrics.tmAscent - metrics.tmInternalLeading),
                    metrics.tmWeight >= FW_BOLD ? 120 : 80);
    int descriptorObject = WriteObject(descriptor);
    LByteBuffer font;
    PdfAppendFormat(font,
                    "<</Type /Font /BaseFont /%s /Subtype /TrueType /Encoding /WinAnsiEncoding "
                    "/FirstChar 32 /LastChar 255 /Widths [%s] /FontDescriptor %d 0 R>>",
                    m_fontName, (widths.Terminate(), widths.Text()), descriptorObject);
    return WriteObject(font);
}

const LPdfWriter::FontObjectEntry& LPdfWriter::FontObject() {
    if (m_currentFont >= 0)
        return m_fonts[size_t(m_currentFont)];
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (strcmp(m_fonts[i].baseName.Text(), m_fontName) == 0) {
            m_currentFont = int(i);
            return m_fonts[i];
        }
    int object = 0;
    if (m_metrics) {
        LByteBuffer dictionary;
        PdfAppendFormat(dictionary,
                        "<</Type /Font /BaseFont /%s /Subtype /Type1 /Encoding /WinAnsiEncoding>>",
                        m_fontName);
        object = WriteObject(dictionary);
    } else if (strcmp(m_fontName, "Symbol") == 0 || strcmp(m_fontName, "ZapfDingbats") == 0) {
        LByteBuffer dictionary;
        PdfAppendFormat(dictionary, "<</Type /Font /BaseFont /%s /Subtype /Type1 >>", m_fontName);
        object = WriteObject(dictionary);
    } else {
        object = WriteTrueTypeFont();
    }
    FontObjectEntry entry{LByteBuffer(), LByteBuffer(), object};
    PdfAppendText(entry.baseName, m_fontName);
    entry.baseName.Terminate();
    PdfAppendText(entry.resource, "/FNT_");
    for (const char* p = m_fontName; *p; ++p) {
        char c = *p;
        bool keep = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        entry.resource.AppendByte(uint8_t(keep ? c : '_'));
    }
    entry.resource.Terminate();
    m_fonts.push_back(std::move(entry));
    m_currentFont = int(m_fonts.size() - 1);
    return m_fonts.back();
}

bool LPdfWriter::IsWinAnsi(const wchar_t* text, size_t length) const {
    return WinAnsiMap().IsWinAnsi(text, length);
}

double LPdfWriter::LineHeight() const {
    return m_metrics ? m_fontSize * (kHelveticaAscender - kHelveticaDescender) / 1000.0
                     : m_fontSize;
}

double LPdfWriter::LinePitch() const {
    return LineHeight() + m_dpi * m_lineSpacing;
}

double LPdfWriter::StandardWidth(const wchar_t* text, size_t length) const {
    const LWinAnsiMap& map = WinAnsiMap();
    uint32_t sum = 0;
    for (size_t i = 0; i < length; ++i) {
        uint8_t code = map.Code(text[i]);
        if (!code)
            break;
        sum += m_metrics ? m_metrics->widths[code] : 600;
    }
    return sum * 0.001 * m_fontSize * m_horizontalScale;
}

double LPdfWriter::MeasureRange(const wchar_t* text, size_t length) {
    if (m_fontNonStandard || !IsWinAnsi(text, length))
        return m_renderer.Width(text, length) / 3;
    double widest = 0;
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && !IsBreak(text[i]))
            continue;
        double width = StandardWidth(text + start, i - start);
        if (width > widest)
            widest = width;
        // A CR LF pair is one break.
        if (i + 1 < length && text[i] == L'\r' && text[i + 1] == L'\n')
            ++i;
        start = i + 1;
    }
    return widest;
}

double LPdfWriter::MeasureText(const wchar_t* text) {
    return text ? MeasureRange(text, wcslen(text)) : 0;
}

int LPdfWriter::GetTextWidth(const wchar_t* text) {
    return int(std::ceil(MeasureText(text)));
}

size_t LPdfWriter::BreakLine(const wchar_t* text, size_t length, double width, bool onlyAtBlanks,
                             size_t* lineLength) {
    *lineLength = 0;
    if (length == 0)
        return 0;
    size_t cut = length;
    if (MeasureRange(text, length) > width) {
        // The longest prefix that fits.
        long lo = 0, hi = long(length), mid = long(length) / 2;
        while (hi >= lo) {
            double measured = mid < 1 ? 0 : MeasureRange(text, size_t(mid));
            if (width >= measured)
                lo = mid + 1;
            else
                hi = mid - 1;
            mid = (lo + hi) / 2;
        }
        if (mid < 1)
            return 0;
        cut = size_t(mid);
    }
    if (IsWinAnsi(text, cut)) {
        for (size_t i = 0; i < cut; ++i) {
            if (!IsBreak(text[i]))
                continue;
            *lineLength = i;
            // CR LF (or LF CR) is one break; two equal ones are two lines.
            if (i + 1 < length && IsBreak(text[i + 1]) && text[i + 1] != text[i])
                return i + 2;
            return i + 1;
        }
    }
    if (cut < length && text[cut - 1] != L' ' && text[cut] != L' ') {
        size_t blank = cut;
        while (blank > 0 && text[blank - 1] != L' ')
            --blank;
        if (blank > 0)
            cut = blank;
        else if (onlyAtBlanks)
            return 0;
    }
    *lineLength = cut;
    return cut;
}

double LPdfWriter::OneLineHeight(const wchar_t* text, size_t length, int width) {
    if (IsWinAnsi(text, length))
        return LineHeight();
    return m_renderer.WrappedHeight(text, length, int(std::lround(width * 3.0))) / 3;
}

int LPdfWriter::GetTextHeight(const wchar_t* text, int width) {
    size_t length = text ? wcslen(text) : 0;
    if (length == 0)
        return 0;
    double height = 0;
    if (IsWinAnsi(text, length)) {
        int lines = 0;
        for (size_t pos = 0, line = 0; pos < length; ++lines) {
            size_t take = BreakLine(text + pos, length - pos, width, true, &line);
            if (!take)
                take = BreakLine(text + pos, length - pos, width, false, &line);
            if (!take)
                break;
            pos += take;
        }
        if (lines > 0)
            height = lines * LinePitch() - m_dpi * m_lineSpacing;
    } else {
        int wrap = int(std::lround(width * 3.0));
        size_t start = 0;
        for (size_t i = 0; i <= length; ++i) {
            if (i < length && !IsBreak(text[i]))
                continue;
            if (start > 0)
                height += m_dpi * m_lineSpacing;
            height += m_renderer.WrappedHeight(text + start, i - start, wrap) / 3;
            if (i + 1 < length && text[i] == L'\r' && text[i + 1] == L'\n')
                ++i;
            start = i + 1;
        }
    }
    return int(std::ceil(height));
}

void LPdfWriter::DrawStandardLine(const wchar_t* text, size_t length, double x, double baseline) {
    if (!CanDraw() || length == 0)
        return;
    const FontObjectEntry& font = FontObject();
    const char* resource = font.resource.Text();
    AddResource(m_pageFonts, resource, font.object, true);
    m_usesText = true;

    LByteBuffer& content = m_content;
    content.Clear();
    if (!m_colourSet) {
        PdfAppendFormat(content, "%f %f %f rg\r\n", m_textColour.red, m_textColour.green,
                        m_textColour.blue);
        m_colourSet = true;
    }
    double width = m_fontNonStandard ? std::ceil(m_renderer.Width(text, length) / 3)
                                     : StandardWidth(text, length);
    double y = m_pageHeight - baseline;
    if (m_underline) {
        PdfAppendFormat(content, "q\r\n%f w\r\n", m_fontSize * 0.05);
        PdfAppendFormat(content, "%f %f m\r\n", x, y - m_fontSize * 0.1);
        PdfAppendFormat(content, "%f %f l\r\n", x + width, y - m_fontSize * 0.1);
        PdfAppendFormat(content, "%f %f %f RG\r\nS\r\nQ\r\n", m_textColour.red, m_textColour.green,
                        m_textColour.blue);
    }
    PdfAppendFormat(content, "BT\r\n%s %f Tf %f Tz %f Tw\r\n", resource, m_fontSize,
                    100 * m_horizontalScale, m_wordSpacing);
    PdfAppendFormat(content, "%f %f Td\r\n(", x, y);
    const LWinAnsiMap& map = WinAnsiMap();
    for (size_t i = 0; i < length; ++i) {
        uint8_t code = map.Code(text[i]);
        if (!code)
            break;
        if (code == '(' || code == ')' || code == '\\')
            content.AppendByte('\\');
        content.AppendByte(code);
    }
    PdfAppendText(content, ") Tj \r \nET\r\n");
    AppendContent(content);
}

double LPdfWriter::LineWidthForAlign(const wchar_t* text, size_t length) {
    return m_fontNonStandard ? std::ceil(m_renderer.Width(text, length) / 3)
                             : StandardWidth(text, length);
}

void LPdfWriter::DrawAligned(const wchar_t* text, int x, int y, int width, int align) {
    FlushPath();
    size_t length = text ? wcslen(text) : 0;
    m_textAsImage = !IsWinAnsi(text, length);
    if (!CanDraw() || length == 0)
        return;
    if (m_textAsImage) {
        double imageWidth = std::ceil(m_renderer.Width(text, length) / 3);
        double left = align == kAlignRight    ? x + width - imageWidth
                      : align == kAlignCentre ? x + (width - imageWidth) / 2
                                              : x;
        DrawTextImage(text, length, left, y + GetTextHeight(text, m_pageWidth), align, width);
        return;
    }
    double baseline = y + LineHeight();
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && !IsBreak(text[i]))
            continue;
        size_t n = i - start;
        double lineX = x;
        if (align != kAlignLeft) {
            double lineWidth = LineWidthForAlign(text + start, n);
            lineX = align == kAlignRight ? x + width - lineWidth : x + (width - lineWidth) / 2;
        }
        DrawStandardLine(text + start, n, lineX, baseline);
        baseline += LinePitch();
        if (i + 1 < length && text[i] == L'\r' && text[i + 1] == L'\n')
            ++i;
        start = i + 1;
    }
}

void LPdfWriter::DrawText(const wchar_t* text, int x, int y) {
    DrawAligned(text, x, y, 0, kAlignLeft);
}

void LPdfWriter::DrawTextRight(const wchar_t* text, int x, int y, int width) {
    DrawAligned(text, x, y, width, kAlignRight);
}

void LPdfWriter::DrawTextCentred(const wchar_t* text, int x, int y, int width) {
    DrawAligned(text, x, y, width, kAlignCentre);
}

void LPdfWriter::DrawTextInBox(const wchar_t* text, int x, int y, int width, int height) {
    FlushPath();
    size_t length = text ? wcslen(text) : 0;
    m_textAsImage = !IsWinAnsi(text, length);
    if (!CanDraw())
        return;
    double used = 0;
    for (size_t pos = 0; pos < length;) {
        size_t line = 0;
        size_t take = BreakLine(text + pos, length - pos, width, true, &line);
        if (!take)
            take = BreakLine(text + pos, length - pos, width, false, &line);
        if (!take)
            break;
        double lineHeight = OneLineHeight(text + pos, line, width);
        if (used + lineHeight > height)
            break;
        used += lineHeight;
        const wchar_t* start = text + pos;
        if (pos > 0)
            while (line > 0 && *start == L' ')
                ++start, --line;
        if (IsWinAnsi(start, line))
            DrawStandardLine(start, line, x, y + used);
        else
            DrawTextImage(start, line, x, y + used, kAlignLeft, width);
        used += m_dpi * m_lineSpacing;
        pos += take;
    }
}
