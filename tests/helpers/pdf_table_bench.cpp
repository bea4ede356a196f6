// Writes a report-like table of rows x 5 text columns as a PDF and prints the time it took;
// scripts/bench/pdf-table runs it beside another writer.
// Usage: pdf_table_bench <output.pdf> [rows]

#include "quarn/pdf/LPdfWriter.h"
#include "support/HelperArgs.h"

#include <windows.h>
#include <cstdio>
#include <cwchar>

int main() {
    HelperArgs args;
    int argc = args.argc;
    wchar_t** argv = args.argv;
    if (argc < 2) {
        fwprintf(stderr, L"usage: pdf_table_bench <output.pdf> [rows]\n");
        return 2;
    }
    int rows = argc > 2 ? _wtoi(argv[2]) : 1000;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);

    HFONT font = CreateFontW(-9, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                             0, L"Arial");
    bool ok;
    {
        LPdfDocument pdf(argv[1], 0);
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
        ok = pdf.Finish();
    }
    DeleteObject(font);
    QueryPerformanceCounter(&end);
    double ms = double(end.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
    printf("%s %.1f ms\n", ok ? "written" : "FAILED", ms);
    return ok ? 0 : 1;
}
