#pragma once
// The detail-report page of one account, contact or lead: the page frame, then labelled field
// lines in two columns, the description, the addresses and the record's notes, to-dos and
// events. Every block breaks to a new page when it does not fit, and a block taller than a
// page continues on the next one.

#include "crm/reports/ReportPage.h"
#include "quarn/report/ReportFlow.h"

class LRecord;

class DetailReportPage {
public:
    // Draws the header and the title and starts the fields below both.
    DetailReportPage(ReportSurface& surface, const BusinessOptions& business, const wchar_t* title);

    // A pair of field lines, each wrapped in its column (a null right line leaves the right
    // column empty and gives the left one the whole content width).
    void FieldLines(const wchar_t* left, const wchar_t* right);
    // "Description: " and the text wrapped to textWidth beside it; the label's width is
    // taken off the width given.
    void Description(const LString& text, int widthBeforeLabel);
    // Two addresses side by side, each with its label; the right one is drawn only when it is
    // not empty, or replaced by a note across the right column.
    void Addresses(const wchar_t* leftLabel, const LString& left, const wchar_t* rightLabel,
                   const LString& right, const wchar_t* rightNote, const wchar_t* widestLabel);
    // The notes, to-dos and events related to the record ("Note List", "To-Do List", "Event
    // List"), each left out when empty.
    void RelatedLists(int relatedType, const wchar_t* id);

    int ContentWidth() const { return m_page.contentWidth; }
    int HalfWidth() const { return m_page.contentWidth / 2; }

private:
    void FlowCells(const ReportBlockCell* cells, int count);
    void RelatedList(const wchar_t* heading, const ReportTable& table);

    ReportPage m_page;
    ReportPlainPages m_pages;
    int m_left;
    int m_right;
    int m_lineHeight = 0;
};

// Fills a related-item table: rows of the notes, to-dos or events of that owner.
void FillNoteTable(const BusinessOptions& business, int relatedType, const wchar_t* id,
                   ReportTable& table);
void FillTodoTable(const BusinessOptions& business, int relatedType, const wchar_t* id,
                   ReportTable& table);
void FillEventTable(const BusinessOptions& business, int relatedType, const wchar_t* id,
                    ReportTable& table);
// A labelled field line "<format>" with the record's field, formatted into 260 characters.
void FormatFieldLine(wchar_t* out, const wchar_t* format, const LRecord& record,
                     const wchar_t* field);
