#pragma once
// Running a report into its outputs: the print job of a kind, PDF files, and e-mail and fax
// delivery under a progress dialog through a temporary PDF file.

#include "crm/reports/ReportKinds.h"
#include "quarn/report/LPrintJob.h"
#include "quarn/threads/LJobContext.h"
#include "quarn/ui/progress/LProgressDialog.h"

class BusinessOptions;

// The print job of one report, for printing and the preview.
class ReportPrintJob : public LPrintJob {
public:
    ReportPrintJob(ReportKind kind, const ReportSource& source) : m_kind(kind), m_source(source) {}
    void Render(LPageCanvas& canvas) override;
    bool Prepare(HWND, PrintSettings&) override { return true; }

private:
    ReportKind m_kind;
    const ReportSource& m_source;
};

// The business option PaperSize as the PDF writer's page type: 0 A4, 1 Letter, 2 Legal.
int GetReportPaperSize(const BusinessOptions& business);

// Writes the report into a new PDF file on the paper; false, with no file left behind, when it
// could not be written whole.
bool WriteReportPdf(ReportKind kind, const ReportSource& source, const wchar_t* path,
                    int paperCode);

// Subject "<company> <title> " (company name without control characters, so nothing can
// start a header of its own) and the body: the user's text and a blank line when there is
// one, then the sentence on the attached report.
void BuildReportEmailText(const BusinessOptions& business, const wchar_t* title,
                          const wchar_t* userText, LString& subject, LString& body);

struct ReportDeliveryRequest {
    ReportKind kind;
    const ReportSource* source;
    int paperCode;
    // E-mail.
    const wchar_t* recipients = L"";
    const wchar_t* subject = L"";
    const wchar_t* body = L"";
    bool smtpOnly = false;
    // Fax.
    const wchar_t* faxNumber = L"";
};

// The temporary PDF of a delivery on this thread: "Corvane<thread id>.pdf" (e-mail) or
// "Corvane<thread id>fax.pdf" in the temporary folder.
void GetDeliveryPdfPath(bool fax, wchar_t* out);

// The workers: make the temporary PDF, send it, delete it. 0 sent, 1 cancelled, 2 failed (the
// reason shown through the job context).
LWaitResult EmailReportWorker(LJobContext& job, const ReportDeliveryRequest& request);
LWaitResult FaxReportWorker(LJobContext& job, const ReportDeliveryRequest& request);

// A delivery under the progress dialog ("Sending" or "Faxing").
class ReportDeliveryJob : public LProgressDialog {
public:
    ReportDeliveryJob(bool fax, const ReportDeliveryRequest& request)
        : LProgressDialog(fax ? L"Faxing" : L"Sending"), m_fax(fax), m_request(request) {}
    void RunJob() override;
    int Status() const { return m_status; }

private:
    bool m_fax;
    const ReportDeliveryRequest& m_request;
    int m_status = kWaitFailed;
};

// Run modally over the owner; true exactly when the report was sent.
bool RunReportEmailJob(ReportKind kind, const ReportSource& source, HWND owner,
                       const wchar_t* recipients, const wchar_t* subject, const wchar_t* body);
bool RunReportFaxJob(ReportKind kind, const ReportSource& source, HWND owner,
                     const wchar_t* faxNumber);
