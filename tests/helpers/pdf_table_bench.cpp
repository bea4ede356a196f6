// Writes a table of rows x 5 text columns as a PDF and prints the time it took;
// scripts/bench/pdf-table runs it beside another writer.
// Usage: pdf_table_bench <output.pdf> [rows] [writer|report]
//   writer: the cells and a rule under each row straight through the PDF writer;
//   report: a list report of the same cells through the report kit (caption row, wrapped
//           cells, page footers and frames), as the record views print them.

#include "quarn/pdf/LPdfWriter.h"
#include "quarn/report/PdfReportSurface.h"
#include "quarn/report/ReportLayout.h"
#include "support/HelperArgs.h"

#include <windows.h>
#include <cstdio>
#include <cwchar>

namespace {

void WriteTable(LPdfWriter& pdf, int rows) {
    HFONT font = CreateFontW(-9, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                             0, 0, L"Arial");
    const int left = 36, top = 36, rowHeight = 12, columnWidth = 104;
    int y = pdf.PageHeight();
    for (int row = 0; row < rows; ++row) {
        if (y + rowHeight > pdf.PageHeight() - top) {
            pdf.EndPage();
            pdf.StartPage();
            pdf.SetFont(font);
            y = top;
        }
        for (int column = 0; column < 5; ++column) {
            wchar_t cell[64];
            swprintf(cell, 64, L"Row %d column %d", row + 1, column + 1);
            pdf.DrawText(cell, left + column * columnWidth, y);
        }
        pdf.DrawLine(left, y + rowHeight - 1, left + 5 * columnWidth, y + rowHeight - 1);
        y += rowHeight;
    }
    pdf.EndPage();
    DeleteObject(font);
}

const ReportColumn kColumns[] = {
    {L"First", 15, kReportAlignLeft, false},  {L"Second", 15, kReportAlignLeft, true},
    {L"Third", 15, kReportAlignLeft, false},  {L"Fourth", 15, kReportAlignLeft, false},
    {L"Fifth", 15, kReportAlignRight, false}, {nullptr, 0, 0, false},
};

void WriteReport(LPdfWriter& pdf, int rows) {
    ReportTable table(kColumns);
    for (int row = 0; row < rows; ++row) {
        wchar_t cells[5][64];
        const wchar_t* texts[5];
        for (int column = 0; column < 5; ++column) {
            swprintf(cells[column], 64, L"Row %d column %d", row + 1, column + 1);
            texts[column] = cells[column];
        }
        AddReportTableRow(table, 5, kReportRowPlain, 0, 0, texts);
    }
    PdfReportSurface surface(pdf);
    surface.BeginPage();
    ReportMargins margins = ComputeReportMargins(surface, 0.5, 0.5);
    ReportColumnPosition positions[kMaxReportColumns];
    LayoutReportColumns(surface, table, margins.sides, margins.sides, positions);
    int y = margins.top;
    DrawReportTable(surface, table, y, margins.top, margins.top, positions);
    surface.FinishPage();
}

} // namespace

int main() {
    HelperArgs args;
    int argc = args.argc;
    wchar_t** argv = args.argv;
    if (argc < 2) {
        fwprintf(stderr, L"usage: pdf_table_bench <output.pdf> [rows] [writer|report]\n");
        return 2;
    }
    int rows = argc > 2 ? _wtoi(argv[2]) : 1000;
    bool report = argc > 3 && wcscmp(argv[3], L"report") == 0;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    bool ok;
    {
        LPdfDocument pdf(argv[1], 0);
        if (report)
            WriteReport(pdf, rows);
        else
            WriteTable(pdf, rows);
        ok = pdf.Finish();
    }
    QueryPerformanceCounter(&end);
    double ms = double(end.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
    printf("%s %.1f ms\n", ok ? "written" : "FAILED", ms);
    return ok ? 0 : 1;
}
