#include "crm/reports/ReportKinds.h"

#include "quarn/report/ReportTable.h"

const ReportColumn kRecordListColumns[] = {
    {L"Name", 30, kReportAlignLeft, false},
    {L"Description", 30, kReportAlignLeft, true},
    {L"Salesperson", 20, kReportAlignLeft, false},
    {nullptr, 0, 0, false},
};

namespace {

const ReportDefinition kDefinitions[kReportKindCount] = {
    {kAccountListReport, L"Account List Report", L"Account List Report", false,
     RenderAccountListReport},
    {kAccountDetailReport, L"Account Report", L"Account Detail Report", true,
     RenderAccountDetailReport},
    {kContactListReport, L"Contact List Report", L"Contact List Report", false,
     RenderContactListReport},
    {kContactDetailReport, L"Contact Report", L"Contact Detail Report", true,
     RenderContactDetailReport},
    {kLeadListReport, L"Lead List Report", L"Lead List Report", false, RenderLeadListReport},
    {kLeadDetailReport, L"Lead Report", L"Lead Detail Report", true, RenderLeadDetailReport},
    {kEventListReport, L"Event List Report", L"Event List Report", false, RenderEventListReport},
    {kTodoListReport, L"To-Do List Report", L"To-Do List Report", false, RenderTodoListReport},
};

} // namespace

const ReportDefinition& GetReportDefinition(ReportKind kind) {
    return kDefinitions[kind >= 0 && kind < kReportKindCount ? kind : 0];
}
