// The event and to-do list reports: the texts of the view's list cells as shown, in the
// list's order, without opening the records.

#include "crm/reports/ReportKinds.h"
#include "crm/reports/ReportPage.h"

namespace {

const ReportColumn kEventColumns[] = {
    {L"Name", 12, kReportAlignLeft, false},
    {L"Description", 14, kReportAlignLeft, true},
    {L"Type", 9, kReportAlignLeft, false},
    {L"Start", 20, kReportAlignLeft, false},
    {L"Duration HH:MM", 10, kReportAlignLeft, false},
    {L"Owner", 10, kReportAlignLeft, false},
    {L"Refer to Name", 12, kReportAlignLeft, false},
    {L"Status", 9, kReportAlignLeft, false},
    {nullptr, 0, 0, false},
};
const int kEventListColumns[] = {0, 1, 2, 6, 5, 4, 9, 3};

const ReportColumn kTodoColumns[] = {
    {L"Name", 15, kReportAlignLeft, false},
    {L"Description", 25, kReportAlignLeft, true},
    {L"Status", 10, kReportAlignLeft, false},
    {L"Priority", 10, kReportAlignLeft, false},
    {L"Refer to Type", 20, kReportAlignLeft, false},
    {L"Refer to Name", 20, kReportAlignLeft, false},
    {nullptr, 0, 0, false},
};
const int kTodoListColumns[] = {0, 1, 2, 3, 4, 5};

// One row per list row with the cells of the listed columns, each whole.
void FillFromListCells(const ReportListRows* list, const int* listColumns, int count,
                       ReportTable& table) {
    if (!list)
        return;
    LString cells[kMaxReportColumns];
    const wchar_t* texts[kMaxReportColumns];
    for (int row = 0, n = list->RowCount(); row < n; ++row) {
        for (int i = 0; i < count; ++i) {
            list->CellText(row, listColumns[i], cells[i]);
            texts[i] = cells[i].Text();
        }
        AddReportTableRow(table, count, kReportRowPlain, 0, 0, texts);
    }
}

void RenderActivityList(ReportSurface& surface, const ReportSource& source, ReportKind kind,
                        const ReportColumn* columns, const int* listColumns, int count) {
    ReportTable table(columns);
    FillFromListCells(source.list, listColumns, count, table);
    DrawListReportPage(surface, *source.business, GetReportDefinition(kind).title, table);
}

} // namespace

void RenderEventListReport(ReportSurface& surface, const ReportSource& source) {
    RenderActivityList(surface, source, kEventListReport, kEventColumns, kEventListColumns, 8);
}

void RenderTodoListReport(ReportSurface& surface, const ReportSource& source) {
    RenderActivityList(surface, source, kTodoListReport, kTodoColumns, kTodoListColumns, 6);
}
