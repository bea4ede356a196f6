#pragma once
// The table model of the reports: columns in a static array ended by a null caption, rows and
// cells in singly linked lists that the table owns for one rendering.

#include "quarn/base/LString.h"

// Column alignments.
enum ReportAlign : short { kReportAlignLeft = 0, kReportAlignRight = 1, kReportAlignCentre = 2 };

// Row kinds: bold rows, skipped rows; every other kind draws in the regular body font.
enum ReportRowKind : int { kReportRowPlain = 1, kReportRowBold = 9, kReportRowSkipped = 10 };

// Rule flags of a cell.
enum : int { kReportCellRule = 1, kReportCellDoubleRule = 2 };

// At most this many columns are placed.
constexpr int kMaxReportColumns = 32;

struct ReportColumn {
    const wchar_t* caption; // null ends the array
    int width;              // in widths of the digit "0" of the body font
    short alignment;        // ReportAlign; left is word-wrapped
    bool stretch;           // takes a share of spare page width
};

struct ReportCell {
    ReportCell* next = nullptr;
    LString text;
    int rules = 0;
};

struct ReportRow {
    ReportRow* next = nullptr;
    int kind = kReportRowPlain;
    int leadingIndent = 0;  // units of three blanks before the first column's text
    int trailingIndent = 0; // units of three blanks after the last column's text
    bool rule = false;      // a rule under the last column
    ReportCell* cells = nullptr;
    const wchar_t* keyText = L""; // the key column's cell text ("" without a key column)
};

// Frees a cell list, and a row list with every row's cells; both leave the head null.
void FreeReportCells(ReportCell*& head);
void FreeReportRows(ReportRow*& head);

struct ReportTable {
    explicit ReportTable(const ReportColumn* columnArray) : columns(columnArray) {}
    ~ReportTable() { FreeReportRows(rows); }
    ReportTable(const ReportTable&) = delete;
    ReportTable& operator=(const ReportTable&) = delete;

    // The number of columns before the null caption.
    int ColumnCount() const;
    bool IsEmpty() const { return rows == nullptr; }

    ReportRow* rows = nullptr;
    ReportRow* last = nullptr; // where the next row is appended
    bool captionRow = true;
    const ReportColumn* columns;
    int keyColumn = -1;
};

// Appends a row whose cells copy the n texts (a null text is empty); rule flags start at 0.
ReportRow* AddReportTableRow(ReportTable& table, int count, int kind, int leadingIndent,
                             int trailingIndent, const wchar_t* const* texts);
// The same with the texts as arguments.
ReportRow* AddReportTableRowV(ReportTable& table, int count, ...);

// Page positions of one placed column.
struct ReportColumnPosition {
    int cellLeft;
    int textLeft;
    int cellRight;
    int textRight;
};
