#include "crm/reports/ReportDelivery.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordTables.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/net/LMailMessage.h"
#include "quarn/pdf/LPdfWriter.h"
#include "quarn/report/LPageCanvas.h"
#include "quarn/report/PdfReportSurface.h"
#include "quarn/store/LRecord.h"

namespace {

// Text that may go into a mail header: control characters (CR and LF among them) dropped.
void RemoveControlCharacters(const LString& text, LString& out) {
    out.Clear();
    for (const wchar_t* p = text.Text(); *p; ++p)
        if (*p >= 0x20 && *p != 0x7F && !(*p >= 0x80 && *p < 0xA0) && *p != 0x2028 && *p != 0x2029)
            out.AppendChar(*p);
}

} // namespace

void ReportPrintJob::Render(LPageCanvas& canvas) {
    GetReportDefinition(m_kind).render(canvas, m_source);
}

int GetReportPaperSize(const BusinessOptions& business) {
    wchar_t misc[kRecordIdSize];
    GetMiscFolder(business, misc);
    LRecord options;
    options.OpenOrCreate(kOptionsRecord, misc);
    return GetPaperSize(options);
}

bool WriteReportPdf(ReportKind kind, const ReportSource& source, const wchar_t* path,
                    int paperCode) {
    bool written = false;
    {
        LPdfDocument document(path, paperCode);
        if (!document.IsOpen())
            return false;
        PdfReportSurface surface(document);
        GetReportDefinition(kind).render(surface, source);
        written = document.Finish();
    }
    if (!written)
        DeleteFileW(path);
    return written;
}

void BuildReportEmailText(const BusinessOptions& business, const wchar_t* title,
                          const wchar_t* userText, LString& subject, LString& body) {
    wchar_t misc[kRecordIdSize];
    GetMiscFolder(business, misc);
    LRecord company;
    company.OpenOrCreate(kCompanyRecord, misc);
    LString stored, name;
    company.GetLString(kCompanyName, stored);
    RemoveControlCharacters(stored, name);
    if (name.IsEmpty())
        name.Assign(kDefaultCompanyName);
    subject.Clear();
    subject.AppendFormatEscaped(L"%s %s %s", name.Text(), title, L"");
    body.Clear();
    if (userText && userText[0])
        body.AppendFormatEscaped(L"%s\r\n\r\n", userText);
    body.AppendFormatEscaped(L"%s %s %s is attached to this email.\r\n\r\nThis statement has "
                             L"been generated automatically by Corvane Customer Database. "
                             L"Please contact the sender if you have any questions about it.",
                             name.Text(), title, L"");
}

void GetDeliveryPdfPath(bool fax, wchar_t* out) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    FormatEscaped(out, MAX_PATH, fax ? L"%sCorvane%lufax.pdf" : L"%sCorvane%lu.pdf", folder,
                  GetCurrentThreadId());
}

namespace {

// Makes the temporary PDF of a delivery; false (after saying so) when it cannot be made.
bool MakeDeliveryPdf(LJobContext& job, const ReportDeliveryRequest& request, const wchar_t* path) {
    if (WriteReportPdf(request.kind, *request.source, path, request.paperCode))
        return true;
    ReportJobErrorF(job, L"The report could not be written to the temporary file %s.", path);
    return false;
}

} // namespace

namespace {

// Both workers: the status lines, the temporary PDF, the sending, the clean-up.
template <class Send>
LWaitResult DeliverReport(LJobContext& job, const ReportDeliveryRequest& request, bool fax,
                          const wchar_t* status, const wchar_t* to, Send send) {
    job.SetStatus(status, 0);
    job.SetStatus(to, 1);
    if (job.IsCancelled())
        return kWaitCancelled;
    wchar_t path[MAX_PATH];
    GetDeliveryPdfPath(fax, path);
    if (!MakeDeliveryPdf(job, request, path))
        return kWaitFailed;
    LWaitResult result = send(path);
    DeleteFileW(path);
    return result;
}

} // namespace

LWaitResult EmailReportWorker(LJobContext& job, const ReportDeliveryRequest& request) {
    return DeliverReport(
        job, request, false, L"Sending Email", request.recipients, [&](const wchar_t* path) {
            LMailMessage message(path, request.recipients, request.subject, request.body);
            message.smtpOnly = request.smtpOnly;
            return message.Send(job);
        });
}

LWaitResult FaxReportWorker(LJobContext& job, const ReportDeliveryRequest& request) {
    return DeliverReport(
        job, request, true, L"Printing Fax...", request.faxNumber,
        [&](const wchar_t* path) { return SendFaxViaGateway(job, request.faxNumber, path); });
}

void ReportDeliveryJob::RunJob() {
    m_status = m_fax ? FaxReportWorker(*this, m_request) : EmailReportWorker(*this, m_request);
}

namespace {

bool RunDelivery(bool fax, const ReportDeliveryRequest& request, HWND owner) {
    ReportDeliveryJob job(fax, request);
    job.Run(owner);
    return job.Status() == kWaitDone;
}

} // namespace

bool RunReportEmailJob(ReportKind kind, const ReportSource& source, HWND owner,
                       const wchar_t* recipients, const wchar_t* subject, const wchar_t* body) {
    ReportDeliveryRequest request{kind, &source, GetReportPaperSize(*source.business)};
    request.recipients = recipients;
    request.subject = subject;
    request.body = body;
    return RunDelivery(false, request, owner);
}

bool RunReportFaxJob(ReportKind kind, const ReportSource& source, HWND owner,
                     const wchar_t* faxNumber) {
    ReportDeliveryRequest request{kind, &source, GetReportPaperSize(*source.business)};
    request.faxNumber = faxNumber;
    return RunDelivery(true, request, owner);
}
