#include "quarn/report/ReportSurface.h"

#include <cwchar>

const ReportFontSpec kReportFontSpecs[kReportFontCount] = {
    {18, FW_BOLD}, {11, FW_BOLD}, {11, FW_NORMAL}, {10, FW_BOLD}, {10, FW_NORMAL},
};

HFONT CreateReportFont(ReportFont font, int height) {
    // A negative height asks for the character height (the em), as a point size means.
    return CreateFontW(-height, 0, 0, 0, kReportFontSpecs[font].weight, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH, L"Helvetica");
}

namespace {

bool IsLineBreak(wchar_t c) {
    return c == L'\r' || c == L'\n';
}

// The soft lines of one paragraph (a run without line breaks).
void BreakParagraph(ReportSurface& surface, const wchar_t* text, size_t start, size_t end,
                    int width, std::vector<ReportLine>& lines) {
    if (start == end) {
        lines.push_back({start, 0});
        return;
    }
    size_t pos = start;
    while (pos < end) {
        size_t take = surface.FitLine(text + pos, end - pos, width);
        // Not even one character fits: it goes on a line of its own, so breaking always ends.
        if (take == 0)
            take = 1;
        size_t shown = take;
        while (shown > 1 && text[pos + shown - 1] == L' ')
            --shown;
        lines.push_back({pos, shown});
        pos += take;
        // A line that starts after a soft break starts with its first non-blank.
        while (pos < end && text[pos] == L' ')
            ++pos;
    }
}

} // namespace

void BreakReportText(ReportSurface& surface, const wchar_t* text, int width,
                     std::vector<ReportLine>& lines) {
    lines.clear();
    size_t length = text ? wcslen(text) : 0;
    size_t start = 0;
    while (start < length) {
        size_t end = start;
        while (end < length && !IsLineBreak(text[end]))
            ++end;
        BreakParagraph(surface, text, start, end, width, lines);
        if (end >= length)
            break;
        // CR LF and LF CR are one break; two equal ones are two.
        size_t next = end + 1;
        if (next < length && IsLineBreak(text[next]) && text[next] != text[end])
            ++next;
        start = next;
    }
}

int MeasureReportText(ReportSurface& surface, const wchar_t* text, int width) {
    std::vector<ReportLine> lines;
    BreakReportText(surface, text, width, lines);
    return int(lines.size()) * surface.LineHeight();
}

int MeasureReportTextWidth(ReportSurface& surface, const wchar_t* text) {
    return text ? surface.TextWidth(text, wcslen(text)) : 0;
}

void DrawReportLines(ReportSurface& surface, const wchar_t* text,
                     const std::vector<ReportLine>& lines, size_t first, size_t count, int x, int y,
                     int width, int alignment) {
    int lineHeight = surface.LineHeight();
    for (size_t i = first; i < lines.size() && i < first + count; ++i) {
        const ReportLine& line = lines[i];
        int lineX = x;
        if (alignment == kReportAlignRight || alignment == kReportAlignCentre) {
            int w = surface.TextWidth(text + line.start, line.length);
            lineX = alignment == kReportAlignRight ? x + width - w : x + (width - w) / 2;
        }
        if (line.length)
            surface.DrawTextLine(text + line.start, line.length, lineX, y);
        y += lineHeight;
    }
}

void DrawReportText(ReportSurface& surface, const wchar_t* text, int x, int y, int width,
                    int alignment) {
    std::vector<ReportLine> lines;
    BreakReportText(surface, text, width, lines);
    DrawReportLines(surface, text, lines, 0, lines.size(), x, y, width, alignment);
}

size_t BackUpToBlank(const wchar_t* text, size_t length, size_t fit) {
    if (fit >= length)
        return length;
    if (fit == 0)
        return 0;
    // Cut inside a word: back up to the blank before it when there is one.
    if (text[fit - 1] != L' ' && text[fit] != L' ') {
        size_t blank = fit;
        while (blank > 0 && text[blank - 1] != L' ')
            --blank;
        if (blank > 0)
            return blank;
    }
    return fit;
}
