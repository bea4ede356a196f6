#include "crm/reports/DetailReportPage.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RelatedItems.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/store/LRecordIterator.h"

#include <algorithm>

namespace {

const ReportColumn kNoteColumns[] = {
    {L"Subject", 20, kReportAlignLeft, false},
    {L"Description", 25, kReportAlignLeft, true},
    {nullptr, 0, 0, false},
};

const ReportColumn kTodoColumns[] = {
    {L"Name", 20, kReportAlignLeft, false},
    {L"Description", 20, kReportAlignLeft, true},
    {L"Status", 10, kReportAlignLeft, false},
    {L"Priority", 10, kReportAlignLeft, false},
    {nullptr, 0, 0, false},
};

const ReportColumn kEventColumns[] = {
    {L"Name", 15, kReportAlignLeft, false},  {L"Description", 15, kReportAlignLeft, true},
    {L"Type", 8, kReportAlignLeft, false},   {L"Status", 10, kReportAlignLeft, false},
    {L"Owner", 8, kReportAlignLeft, false},  {L"Duration", 10, kReportAlignLeft, false},
    {L"Start", 20, kReportAlignLeft, false}, {nullptr, 0, 0, false},
};

// Walks the items of one related table that belong to the owner.
template <class AddRow>
void ForEachRelated(const BusinessOptions& business, const RelatedTable& table, int type,
                    const wchar_t* id, AddRow addRow) {
    wchar_t folder[kRecordIdSize];
    business.TableFolder(folder, table.name);
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next())
        if (IsRelatedTo(it.current, table, type, id))
            addRow(it.current);
}

// A row of the record's fields; an absent field reads as its default (null: empty).
void AddFieldRow(ReportTable& table, const LRecord& record, const wchar_t* const* fields,
                 const wchar_t* const* defaults, int count) {
    LString values[8];
    const wchar_t* texts[8];
    for (int i = 0; i < count; ++i) {
        record.GetLString(fields[i], values[i]);
        if (defaults && defaults[i] && !record.FindField(fields[i]))
            values[i].Assign(defaults[i]);
        texts[i] = values[i].Text();
    }
    AddReportTableRow(table, count, kReportRowPlain, 0, 0, texts);
}

} // namespace

void FormatFieldLine(wchar_t* out, const wchar_t* format, const LRecord& record,
                     const wchar_t* field) {
    wchar_t value[kRecordIdSize];
    record.GetString(value, field, L"");
    FormatEscaped(out, kRecordIdSize, format, value);
}

void FillNoteTable(const BusinessOptions& business, int type, const wchar_t* id,
                   ReportTable& table) {
    static const wchar_t* const kFields[] = {kNoteSubject, kNote};
    ForEachRelated(business, kRelatedTables[0], type, id,
                   [&](const LRecord& note) { AddFieldRow(table, note, kFields, nullptr, 2); });
}

void FillTodoTable(const BusinessOptions& business, int type, const wchar_t* id,
                   ReportTable& table) {
    ForEachRelated(business, kRelatedTables[1], type, id, [&](const LRecord& todo) {
        LString name, description, status;
        todo.GetLString(kTodoName, name);
        todo.GetLString(kTodoDescription, description);
        todo.GetLString(kTodoStatus, status);
        wchar_t priority[16];
        FormatEscaped(priority, 16, L"%d", todo.GetInt(kTodoPriority, 0));
        AddReportTableRowV(table, 4, name.Text(), description.Text(), status.Text(), priority);
    });
}

void FillEventTable(const BusinessOptions& business, int type, const wchar_t* id,
                    ReportTable& table) {
    static const wchar_t* const kFields[] = {kCalendarNoteName,         kCalendarNoteDescription,
                                             kCalendarNoteType,         kCalendarNoteStatus,
                                             kCalendarNoteAssignedTo,   kCalendarNoteDuration,
                                             kCalendarNoteDateTimeStart};
    static const wchar_t* const kDefaults[] = {nullptr, nullptr,          nullptr, nullptr,
                                               nullptr, kDefaultDuration, nullptr};
    ForEachRelated(business, kRelatedTables[2], type, id,
                   [&](const LRecord& event) { AddFieldRow(table, event, kFields, kDefaults, 7); });
}

DetailReportPage::DetailReportPage(ReportSurface& surface, const BusinessOptions& business,
                                   const wchar_t* title)
    : m_page(surface, business),
      m_pages(surface, m_page.margins.top, surface.PageHeight() - m_page.BottomMargin()) {
    m_page.DrawHeader();
    int titleHeight = m_page.DrawTitle(title);
    m_left = m_page.margins.sides;
    m_right = m_left + m_page.contentWidth / 2;
    m_page.y = std::max(m_page.margins.top + titleHeight + surface.LengthY(0.5), m_page.y) +
               surface.LengthY(0.2);
    surface.UseFont(kReportFieldFont);
    m_lineHeight = MeasureReportText(surface, L"test", m_page.contentWidth);
}

void DetailReportPage::FlowCells(const ReportBlockCell* cells, int count) {
    m_page.surface.UseFont(kReportFieldFont);
    int top = 0;
    m_page.y = FlowReportBlock(m_page.surface, m_pages, cells, count, m_page.y, &top);
}

void DetailReportPage::FieldLines(const wchar_t* left, const wchar_t* right) {
    // Each line keeps to its column and wraps there, so a long value never runs into the
    // line beside it; a line alone has the whole content width.
    int leftWidth = m_page.contentWidth;
    if (right)
        leftWidth = std::max(m_right - m_left - m_page.surface.LengthX(0.1), 1);
    ReportBlockCell cells[2] = {{left, m_left, leftWidth, kReportAlignLeft},
                                {right, m_right, m_left + m_page.contentWidth - m_right,
                                 kReportAlignLeft}};
    FlowCells(cells, right ? 2 : 1);
}

void DetailReportPage::Description(const LString& text, int widthBeforeLabel) {
    ReportSurface& surface = m_page.surface;
    surface.UseFont(kReportFieldFont);
    const wchar_t kLabel[] = L"Description: ";
    int labelWidth = MeasureReportTextWidth(surface, kLabel);
    ReportBlockCell cells[2] = {{kLabel, m_left, m_page.contentWidth, kReportAlignLeft},
                                {text.Text(), m_left + labelWidth,
                                 std::max(widthBeforeLabel - labelWidth, 0), kReportAlignLeft}};
    int start = m_page.y;
    FlowCells(cells, text.IsEmpty() ? 1 : 2);
    // As much space again below it, but never a page of its own.
    int gap = m_page.y >= start ? m_page.y - start : m_lineHeight;
    m_page.y = std::min(m_page.y + gap, std::max(m_pages.BottomLimit(), m_page.y));
}

void DetailReportPage::Addresses(const wchar_t* leftLabel, const LString& left,
                                 const wchar_t* rightLabel, const LString& right,
                                 const wchar_t* rightNote, const wchar_t* widestLabel) {
    ReportSurface& surface = m_page.surface;
    surface.UseFont(kReportFieldFont);
    int labelWidth = MeasureReportTextWidth(surface, widestLabel);
    int textWidth = std::max(m_page.contentWidth / 2 - labelWidth, 0);
    ReportBlockCell cells[4] = {
        {leftLabel, m_left, labelWidth, kReportAlignLeft},
        {left.Text(), m_left + labelWidth, textWidth, kReportAlignLeft},
    };
    int count = 2;
    if (rightNote) {
        cells[count++] = {rightNote, m_right, labelWidth + textWidth, kReportAlignLeft};
    } else if (!right.IsEmpty()) {
        cells[count++] = {rightLabel, m_right, labelWidth, kReportAlignLeft};
        cells[count++] = {right.Text(), m_right + labelWidth, textWidth, kReportAlignLeft};
    }
    FlowCells(cells, count);
}

void DetailReportPage::RelatedList(const wchar_t* heading, const ReportTable& table) {
    if (table.IsEmpty())
        return;
    ReportSurface& surface = m_page.surface;
    ReportColumnPosition positions[kMaxReportColumns];
    LayoutReportColumns(surface, table, m_page.margins.sides, m_page.margins.sides, positions);
    m_page.y += surface.LengthY(0.2);
    surface.UseFont(kReportFieldFont);
    // The heading keeps to its table: with no room for the caption row and a line below it,
    // both go to the next page.
    if (m_page.y + 4 * m_lineHeight > m_pages.BottomLimit() && m_page.y > m_pages.FreshTop())
        m_page.y = m_pages.BreakPage();
    DrawReportText(surface, heading, m_left, m_page.y, m_page.contentWidth, kReportAlignLeft);
    m_page.y += m_lineHeight;
    DrawReportSubTable(surface, table, m_page.y, m_page.margins.top, m_page.BottomMargin(),
                       positions);
}

void DetailReportPage::RelatedLists(int type, const wchar_t* id) {
    const BusinessOptions& business = m_page.business;
    ReportTable notes(kNoteColumns);
    FillNoteTable(business, type, id, notes);
    RelatedList(L"Note List", notes);
    ReportTable todos(kTodoColumns);
    FillTodoTable(business, type, id, todos);
    RelatedList(L"To-Do List", todos);
    ReportTable events(kEventColumns);
    FillEventTable(business, type, id, events);
    RelatedList(L"Event List", events);
}
