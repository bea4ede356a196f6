#pragma once
// The report commands of the record views: print, preview, save to PDF, e-mail and fax of the
// list report and, for accounts, contacts and leads, of the selected record's detail report.
// A view hands its command ids here with its list of rows.

#include "crm/reports/ReportKinds.h"

#include <windows.h>

// Each output of one report.
void PrintReportCommand(HWND owner, ReportKind kind, const ReportSource& source);
void PreviewReportCommand(HWND owner, ReportKind kind, const ReportSource& source);
// The save dialog in the folder of SavePDFFolder (remembered), then SaveReportPdfTo.
bool SaveReportPdfCommand(HWND owner, ReportKind kind, const ReportSource& source);
// A file another program holds gives "The document is in use by another application and cannot
// be accessed" and writes nothing; a file that could not be written whole is reported and
// removed.
bool SaveReportPdfTo(HWND owner, ReportKind kind, const ReportSource& source, const wchar_t* path);
// The prompt (recipients from ReportEmail, stored again when "Remember" stays ticked), then
// the delivery; true when sent.
bool EmailReportCommand(HWND owner, ReportKind kind, const ReportSource& source);
// The same with the fax number of ReportFax.
bool FaxReportCommand(HWND owner, ReportKind kind, const ReportSource& source);

// The views that offer reports, and the commands they route here: 1335 print, 1336 preview,
// 1337 e-mail, 1338 fax, 1339 save PDF of the list report; the detail report's five in the
// same order from 2005 (accounts) or 2004 (contacts, leads).
enum ReportView { kAccountView, kContactView, kLeadView, kEventView, kTodoView };
enum : UINT { kListReportFirstCommand = 1335, kListReportLastCommand = 1339 };

struct ReportViewContext {
    HWND owner;
    const BusinessOptions* business;
    const ReportListRows* list; // the view's record list
    int idColumn;               // the list's column of record ids
};

// True when the command is one of the view's report commands (then it was run; a detail
// command without a selected row does nothing).
bool HandleReportCommand(ReportView view, UINT command, const ReportViewContext& context);
