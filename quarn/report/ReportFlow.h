#pragma once
// Blocks of text side by side that flow down the pages of a report: a block that does not fit
// on this page moves whole to the next one when it fits on a fresh page, and a block taller
// than a fresh page is split between lines, so nothing is lost and every flow ends.

#include "quarn/report/ReportSurface.h"

#include <vector>

struct ReportBlockCell {
    const wchar_t* text;
    int x;
    int width;
    int alignment; // ReportAlign
};

// Breaks pages for a flow; a table repeats its caption row on each new page.
class ReportPageBreaker {
public:
    explicit ReportPageBreaker(ReportSurface& surface) : m_surface(surface) {}
    virtual ~ReportPageBreaker() = default;
    // Ends the page and starts the next; answers where content starts on it.
    virtual int BreakPage();
    // Where content starts on a fresh page.
    virtual int FreshTop() const = 0;
    // The lowest y a block may reach.
    virtual int BottomLimit() const = 0;
    // Storage for the lines of a block of count cells, kept from block to block so that the
    // rows of a table are broken without allocating.
    std::vector<std::vector<ReportLine>>& BlockLines(int count);

protected:
    // Ends the page's own drawing (a table's frame) before the break.
    virtual void FinishPageContent() {}
    // Draws the new page's head (a table's caption row) from y; answers the y after it.
    virtual int StartPageContent(int y) { return y; }
    virtual int NewPageTop() const = 0;

    ReportSurface& m_surface;

private:
    std::vector<std::vector<ReportLine>> m_blockLines;
};

// Draws the cells side by side from y in the current font (the font stays in force across a
// page break). Answers the y below the block; *partTop gets the top of its last part (where
// it starts on its last page).
int FlowReportBlock(ReportSurface& surface, ReportPageBreaker& pages, const ReportBlockCell* cells,
                    int count, int y, int* partTop);

// A plain flow between a new-page top and a bottom limit (detail reports).
class ReportPlainPages : public ReportPageBreaker {
public:
    ReportPlainPages(ReportSurface& surface, int newPageTop, int bottomLimit)
        : ReportPageBreaker(surface), m_top(newPageTop), m_bottom(bottomLimit) {}
    int FreshTop() const override { return m_top; }
    int BottomLimit() const override { return m_bottom; }

protected:
    int NewPageTop() const override { return m_top; }

private:
    int m_top;
    int m_bottom;
};
