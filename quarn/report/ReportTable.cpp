#include "quarn/report/ReportTable.h"

#include "quarn/base/LLists.h"

#include <cstdarg>

void FreeReportCells(ReportCell*& head) {
    FreeNodeList(head);
}

void FreeReportRows(ReportRow*& head) {
    while (head) {
        ReportRow* next = head->next;
        FreeReportCells(head->cells);
        delete head;
        head = next;
    }
}

int ReportTable::ColumnCount() const {
    int n = 0;
    while (columns && columns[n].caption)
        ++n;
    return n;
}

ReportRow* AddReportTableRow(ReportTable& table, int count, int kind, int leadingIndent,
                             int trailingIndent, const wchar_t* const* texts) {
    auto* row = new ReportRow;
    row->kind = kind;
    row->leadingIndent = leadingIndent;
    row->trailingIndent = trailingIndent;
    ReportCell** tail = &row->cells;
    for (int i = 0; i < count; ++i) {
        auto* cell = new ReportCell;
        cell->text.Assign(texts[i] ? texts[i] : L"");
        if (i == table.keyColumn)
            row->keyText = cell->text.Text();
        *tail = cell;
        tail = &cell->next;
    }
    if (table.last)
        table.last->next = row;
    else
        table.rows = row;
    table.last = row;
    return row;
}

ReportRow* AddReportTableRowV(ReportTable& table, int count, ...) {
    const wchar_t* texts[kMaxReportColumns] = {};
    if (count > kMaxReportColumns)
        count = kMaxReportColumns;
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i)
        texts[i] = va_arg(args, const wchar_t*);
    va_end(args);
    return AddReportTableRow(table, count, kReportRowPlain, 0, 0, texts);
}
