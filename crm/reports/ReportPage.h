#pragma once
// The page frame every report shares: margins from the business's options, the company block
// at the top left and the title at the top right of the first page.

#include "quarn/report/ReportLayout.h"

class BusinessOptions;
class LRecord;
struct ReportSource;

// Draws the company block of Misc\Company from x, y (logo, name, number, address, contact
// person) and moves x and y past it: y ends below both the text and the logo.
void DrawReportHeader(ReportSurface& surface, const BusinessOptions& business, int& x, int& y);

class ReportPage {
public:
    // Begins the first page and reads the margins (MarginTopBottom, MarginSides of
    // Misc\Options; 0.75 in. when absent or empty).
    ReportPage(ReportSurface& surface, const BusinessOptions& business);
    // Ends the last page.
    ~ReportPage();
    ReportPage(const ReportPage&) = delete;
    ReportPage& operator=(const ReportPage&) = delete;

    // The company block, which moves x and y.
    void DrawHeader();
    // The title in 18 pt bold right-aligned over the content width at the top margin; answers
    // its height.
    int DrawTitle(const wchar_t* title);
    // Where tables and detail blocks break pages: new pages start at the top margin and end
    // half an inch above the top margin's height from the bottom.
    int BottomMargin() const { return margins.top + surface.LengthY(0.5); }

    ReportSurface& surface;
    const BusinessOptions& business;
    ReportMargins margins;
    int x;
    int y;
    int contentWidth;
};

// The list-report page: header, title, the table 0.6 in. below the header between the side
// margins, with page breaks, footers and frames.
void DrawListReportPage(ReportSurface& surface, const BusinessOptions& business,
                        const wchar_t* title, const ReportTable& table);

// Opens a record of a business table for a report (which changes nothing in it); false when
// it cannot be read or the id is not a plain record id.
bool OpenReportRecord(const BusinessOptions& business, const wchar_t* table, const wchar_t* id,
                      LRecord& record);
// The rows of a list report of records: for each row of the source's list in the order shown,
// the record named by its id column, when it opens, gives one row through addRow.
void FillListReportTable(const ReportSource& source, const wchar_t* table, ReportTable& out,
                         void (*addRow)(const LRecord& record, ReportTable& out));
