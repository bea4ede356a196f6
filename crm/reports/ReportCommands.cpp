#include "crm/reports/ReportCommands.h"

#include "crm/reports/DeliveryPrompts.h"
#include "crm/reports/ReportDelivery.h"
#include "quarn/files/FileIO.h"
#include "quarn/report/PrintPreview.h"
#include "quarn/report/PrintRunner.h"
#include "quarn/report/PrinterDialog.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/dialogs/FileDialogs.h"

#include <shlobj.h>

namespace {

const wchar_t kSettingsSection[] = L"Settings";
const wchar_t kSavePdfCaption[] = L"Save to PDF";

struct ViewReports {
    ReportKind list;
    int detail;       // a ReportKind, or -1
    UINT detailFirst; // the detail report's print command
};

const ViewReports kViews[] = {
    {kAccountListReport, kAccountDetailReport, 2005},
    {kContactListReport, kContactDetailReport, 2004},
    {kLeadListReport, kLeadDetailReport, 2004},
    {kEventListReport, -1, 0},
    {kTodoListReport, -1, 0},
};

void RunOutput(UINT output, HWND owner, ReportKind kind, const ReportSource& source) {
    switch (output) {
    case 0:
        PrintReportCommand(owner, kind, source);
        break;
    case 1:
        PreviewReportCommand(owner, kind, source);
        break;
    case 2:
        EmailReportCommand(owner, kind, source);
        break;
    case 3:
        FaxReportCommand(owner, kind, source);
        break;
    default:
        SaveReportPdfCommand(owner, kind, source);
        break;
    }
}

} // namespace

void PrintReportCommand(HWND owner, ReportKind kind, const ReportSource& source) {
    ReportPrintJob job(kind, source);
    PrintReport(owner, job);
}

void PreviewReportCommand(HWND owner, ReportKind kind, const ReportSource& source) {
    ReportPrintJob job(kind, source);
    ShowPrintPreview(owner, job, GetReportPaperSize(*source.business));
}

bool SaveReportPdfTo(HWND owner, ReportKind kind, const ReportSource& source, const wchar_t* path) {
    if (IsFileLocked(path)) {
        PrintUi().ShowMessage(owner,
                              L"The document is in use by another application and cannot be "
                              L"accessed",
                              kSavePdfCaption, MB_ICONINFORMATION);
        return false;
    }
    if (WriteReportPdf(kind, source, path, GetReportPaperSize(*source.business)))
        return true;
    PrintUi().ShowMessage(owner,
                          L"The PDF file could not be written. Please check that the folder "
                          L"exists, that you may write to it and that the disk is not full.",
                          kSavePdfCaption);
    return false;
}

bool SaveReportPdfCommand(HWND owner, ReportKind kind, const ReportSource& source) {
    wchar_t documents[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents);
    wchar_t folder[MAX_PATH], path[MAX_PATH] = {};
    ReadUserSetting(kSettingsSection, L"SavePDFFolder", documents, folder);
    if (!ChoosePdfSaveFile(path, owner, folder))
        return false;
    WriteUserSetting(kSettingsSection, L"SavePDFFolder", folder);
    return SaveReportPdfTo(owner, kind, source, path);
}

bool EmailReportCommand(HWND owner, ReportKind kind, const ReportSource& source) {
    wchar_t recipients[kSettingTextSize];
    ReadUserSetting(kSettingsSection, L"ReportEmail", L"", recipients);
    bool remember = true;
    LString comment;
    if (!PromptEmailAddresses(remember, owner, recipients, comment))
        return false;
    if (remember)
        WriteUserSetting(kSettingsSection, L"ReportEmail", recipients);
    LString subject, body;
    BuildReportEmailText(*source.business, GetReportDefinition(kind).mailTitle, comment.Text(),
                         subject, body);
    return RunReportEmailJob(kind, source, owner, recipients, subject.Text(), body.Text());
}

bool FaxReportCommand(HWND owner, ReportKind kind, const ReportSource& source) {
    wchar_t number[kSettingTextSize];
    ReadUserSetting(kSettingsSection, L"ReportFax", L"", number);
    bool remember = true;
    if (!PromptFaxNumber(remember, owner, number))
        return false;
    if (remember)
        WriteUserSetting(kSettingsSection, L"ReportFax", number);
    return RunReportFaxJob(kind, source, owner, number);
}

bool HandleReportCommand(ReportView view, UINT command, const ReportViewContext& context) {
    if (view < kAccountView || view > kTodoView)
        return false;
    const ViewReports& reports = kViews[view];
    ReportSource source;
    source.business = context.business;
    source.list = context.list;
    source.idColumn = context.idColumn;
    if (command >= kListReportFirstCommand && command <= kListReportLastCommand) {
        RunOutput(command - kListReportFirstCommand, context.owner, reports.list, source);
        return true;
    }
    if (reports.detail < 0 || command < reports.detailFirst || command > reports.detailFirst + 4)
        return false;
    int row = context.list ? context.list->FirstSelectedRow() : -1;
    if (row < 0)
        return true;
    LString id;
    context.list->CellText(row, context.idColumn, id);
    source.recordId = id.Text();
    RunOutput(command - reports.detailFirst, context.owner, ReportKind(reports.detail), source);
    return true;
}
