#pragma once
// Column layout and table drawing of the reports, the same on every surface.

#include "quarn/report/ReportSurface.h"

// Margins of a report in the surface's units, measured from the paper's edge (the
// unprintable edge of a printer taken off). Margins that would leave less than half the page
// for the content are clamped to a quarter of it; negative ones to 0.
struct ReportMargins {
    int top;
    int sides;
};
ReportMargins ComputeReportMargins(ReportSurface& surface, double topInches, double sideInches);

// Places the table's columns (at most 32) between the margins in the 10 pt regular body font:
// each column is as wide as its number of "0" widths plus one "0" of padding on either side;
// spare width goes to the stretch columns in proportion to their widths, and a table wider
// than the room shrinks in proportion. Answers the number of columns placed.
int LayoutReportColumns(ReportSurface& surface, const ReportTable& table, int leftMargin,
                        int rightMargin, ReportColumnPosition* positions);

// Draws a table from y with page breaks: the caption row on every page, a "Page %u" footer
// and a frame down to the bottom limit on each page; afterwards y is that bottom limit.
void DrawReportTable(ReportSurface& surface, const ReportTable& table, int& y, int newPageTop,
                     int bottomMargin, const ReportColumnPosition* positions);
// The same without footers and frame; the bottom limit is the page height less the margin and
// y is left below the last row.
void DrawReportSubTable(ReportSurface& surface, const ReportTable& table, int& y, int newPageTop,
                        int bottomMargin, const ReportColumnPosition* positions);
