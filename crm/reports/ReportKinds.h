#pragma once
// The reports of the record views: five list reports (accounts, contacts, leads, events,
// to-dos) and three detail reports (one account, contact or lead with its notes, to-dos and
// events). Each is written once against the report surface, so a print, the preview and the
// PDF file show the same content.

#include "crm/reports/ReportSource.h"
#include "quarn/report/ReportTable.h"

class ReportSurface;

enum ReportKind {
    kAccountListReport,
    kAccountDetailReport,
    kContactListReport,
    kContactDetailReport,
    kLeadListReport,
    kLeadDetailReport,
    kEventListReport,
    kTodoListReport,
    kReportKindCount
};

using ReportRenderer = void (*)(ReportSurface& surface, const ReportSource& source);

struct ReportDefinition {
    ReportKind kind;
    const wchar_t* title;     // on the page ("Account List Report", "Account Report" ...)
    const wchar_t* mailTitle; // in the e-mail ("Account Detail Report" for the detail page)
    bool detail;              // the source is one record, not a list
    ReportRenderer render;
};

const ReportDefinition& GetReportDefinition(ReportKind kind);

// The renderers.
void RenderAccountListReport(ReportSurface& surface, const ReportSource& source);
void RenderAccountDetailReport(ReportSurface& surface, const ReportSource& source);
void RenderContactListReport(ReportSurface& surface, const ReportSource& source);
void RenderContactDetailReport(ReportSurface& surface, const ReportSource& source);
void RenderLeadListReport(ReportSurface& surface, const ReportSource& source);
void RenderLeadDetailReport(ReportSurface& surface, const ReportSource& source);
void RenderEventListReport(ReportSurface& surface, const ReportSource& source);
void RenderTodoListReport(ReportSurface& surface, const ReportSource& source);

// The list controls of the views whose rows the list reports show.
enum : int {
    kAccountListControl = 3040,
    kContactListControl = 3041,
    kLeadListControl = 3051,
    kEventListControl = 3020,
    kTodoListControl = 3012,
};

// The three-column table shared by the account, contact and lead list reports.
extern const ReportColumn kRecordListColumns[];
