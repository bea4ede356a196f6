// E-mail and fax delivery of reports to an SMTP peer on loopback, the e-mail text, the
// temporary PDF and saving to PDF.

// The SMTP peer needs Winsock 2 before windows.h.
#include <winsock2.h>

#include "ReportFixture.h"

#include "crm/records/RecordFields.h"
#include "crm/reports/ReportCommands.h"
#include "crm/reports/ReportDelivery.h"
#include "quarn/files/FileIO.h"
#include "quarn/report/PrinterDialog.h"
#include "quarn/settings/Settings.h"

#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/UnixTool.h"
#include "support/WindowTestSupport.h"
#include "tests/support/net/RecordingJob.h"
#include "tests/support/net/SmtpTestPeer.h"

#include <gtest/gtest.h>

#include <wincrypt.h>

#include <functional>

namespace {

class Delivery : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.IsActive());
        fixture.FillStandardRecords();
        source.business = &fixture.Business();
        source.list = &rows;
        UseLoopbackRelay(peer.HostText());
        WriteSetting(L"Fax", L"Gateway", L"fax.example.com");
    }
    ReportDeliveryRequest Request(ReportKind kind) {
        ReportDeliveryRequest request{kind, &source, 0};
        return request;
    }
    // The first attachment of the peer's message, decoded.
    std::string Attachment() {
        std::string message = peer.Message();
        size_t start = message.find("Content-Disposition: attachment");
        if (start == std::string::npos)
            return std::string();
        start = message.find("\r\n\r\n", start) + 4;
        size_t end = message.find("\r\n--", start);
        std::string base64 = message.substr(start, end - start);
        DWORD size = 0;
        CryptStringToBinaryA(base64.c_str(), DWORD(base64.size()), CRYPT_STRING_BASE64, nullptr,
                             &size, nullptr, nullptr);
        std::string bytes(size, '\0');
        CryptStringToBinaryA(base64.c_str(), DWORD(base64.size()), CRYPT_STRING_BASE64,
                             reinterpret_cast<BYTE*>(bytes.data()), &size, nullptr, nullptr);
        return bytes;
    }
    void ExpectQpdfAccepts(const std::string& pdf) {
        ASSERT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
        std::wstring path = folder.File(L"attached.pdf");
        WriteFileBytes(path, pdf);
        std::string output;
        EXPECT_EQ(RunUnixShell("qpdf --check " + ShellQuote(UnixPath(path)), &output), 0) << output;
    }

    RegistrySandbox sandbox;
    ReportFixture fixture;
    TempFolder folder;
    SmtpTestPeer peer;
    TestListRows rows{{L"", L"1"}, {L"", L"2"}};
    ReportSource source;
};

} // namespace

TEST_F(Delivery, EmailSendsTheSubjectBodyAndAPdfAttachmentAndRemovesTheTemporaryFile) {
    LString subject, body;
    BuildReportEmailText(fixture.Business(), L"Contact List Report", L"", subject, body);
    ReportDeliveryRequest request = Request(kContactListReport);
    request.recipients = L"client@example.org";
    request.subject = subject.Text();
    request.body = body.Text();
    RecordingJob job;
    EXPECT_EQ(EmailReportWorker(job, request), kWaitDone) << Utf8(job.LastError());
    EXPECT_TRUE(peer.Saw("RCPT TO:<client@example.org>"));
    std::string message = peer.Message();
    EXPECT_NE(message.find("\r\nSubject: Vantor Test Co Contact List Report \r\n"),
              std::string::npos)
        << message.substr(0, 400);
    EXPECT_NE(message.find("Vantor Test Co Contact List Report  is attached to this email.\r\n"
                           "\r\nThis statement has been generated automatically by Corvane "
                           "Customer Database. Please contact the sender if you have any "
                           "questions about it."),
              std::string::npos);
    std::string pdf = Attachment();
    ExpectQpdfAccepts(pdf);
    WriteFileBytes(folder.File(L"mailed.pdf"), pdf);
    std::string text = Squeeze(PdfText(folder.File(L"mailed.pdf")));
    EXPECT_NE(text.find("Contact List Report"), std::string::npos);
    EXPECT_NE(text.find("Bob Stone"), std::string::npos);
    wchar_t temporary[MAX_PATH];
    GetDeliveryPdfPath(false, temporary);
    EXPECT_FALSE(FileExists(temporary));
    EXPECT_EQ(job.statuses.front(), L"0:Sending Email");
}

TEST_F(Delivery, FaxGoesToTheNumberAtTheGatewayThroughTheProgressDialog) {
    source.recordId = L"1";
    EXPECT_TRUE(RunReportFaxJob(kAccountDetailReport, source, nullptr, L"5551234"));
    EXPECT_TRUE(peer.Saw("RCPT TO:<5551234@fax.example.com>"));
    std::string message = peer.Message();
    EXPECT_NE(message.find("\r\nSubject: Corvane Customer Database AutoFax\r\n"),
              std::string::npos);
    std::string pdf = Attachment();
    ExpectQpdfAccepts(pdf);
    wchar_t temporary[MAX_PATH];
    GetDeliveryPdfPath(true, temporary);
    EXPECT_FALSE(FileExists(temporary));
}

TEST_F(Delivery, EmailJobThroughTheProgressDialogReportsWhetherItWasSent) {
    LString subject, body;
    BuildReportEmailText(fixture.Business(), L"Account Detail Report", L"See below", subject, body);
    source.recordId = L"1";
    EXPECT_TRUE(RunReportEmailJob(kAccountDetailReport, source, nullptr, L"a@example.org",
                                  subject.Text(), body.Text()));
    EXPECT_NE(peer.Message().find("See below\r\n\r\nVantor Test Co Account Detail Report  is"),
              std::string::npos);
    peer.replies["RCPT"] = "550 No such user";
    // The sender's error shows in a box over the progress dialog.
    std::wstring shown;
    std::function<void()> closeError = [&] {
        HWND box = FindProcessWindow(L"Error");
        if (!box) {
            RunSoon(closeError, 100);
            return;
        }
        for (HWND child = FindWindowExW(box, nullptr, nullptr, nullptr); child;
             child = FindWindowExW(box, child, nullptr, nullptr))
            shown += TextOf(child) + L"|";
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    };
    RunSoon(closeError, 100);
    EXPECT_FALSE(RunReportEmailJob(kAccountDetailReport, source, nullptr, L"b@example.org",
                                   subject.Text(), body.Text()));
    EXPECT_NE(shown.find(L"550"), std::wstring::npos) << Utf8(shown);
}

TEST_F(Delivery, TemporaryPdfThatCannotBeMadeFailsWithAMessageAndSendsNothing) {
    wchar_t temporary[MAX_PATH];
    GetDeliveryPdfPath(false, temporary);
    // A folder in the file's place: the file cannot be created.
    ASSERT_TRUE(CreateDirectoryW(temporary, nullptr));
    ReportDeliveryRequest request = Request(kAccountListReport);
    request.recipients = L"client@example.org";
    RecordingJob job;
    EXPECT_EQ(EmailReportWorker(job, request), kWaitFailed);
    EXPECT_NE(job.LastError().find(L"could not be written"), std::wstring::npos);
    RemoveDirectoryW(temporary);

    GetDeliveryPdfPath(true, temporary);
    ASSERT_TRUE(CreateDirectoryW(temporary, nullptr));
    request.faxNumber = L"5551234";
    RecordingJob fax;
    EXPECT_EQ(FaxReportWorker(fax, request), kWaitFailed);
    EXPECT_FALSE(fax.LastError().empty());
    RemoveDirectoryW(temporary);
    EXPECT_FALSE(peer.Saw("MAIL FROM"));
}

TEST_F(Delivery, CancelledBeforeStartingMakesNoFile) {
    ReportDeliveryRequest request = Request(kAccountListReport);
    request.recipients = L"client@example.org";
    RecordingJob job;
    job.Cancel();
    EXPECT_EQ(EmailReportWorker(job, request), kWaitCancelled);
    EXPECT_FALSE(peer.Saw("MAIL FROM"));
}

TEST_F(Delivery, EmailTextKeepsControlCharactersOutOfTheSubject) {
    struct Case {
        const wchar_t* name;
        const wchar_t* comment;
        const wchar_t* subject;
        const wchar_t* bodyStart;
    };
    const Case cases[] = {
        {L"Vantor Test Co", L"", L"Vantor Test Co Lead List Report ",
         L"Vantor Test Co Lead List Report  is attached"},
        {L"Evil\r\nBcc: all@example.org", L"Hi", L"EvilBcc: all@example.org Lead List Report ",
         L"Hi\r\n\r\nEvilBcc: all@example.org Lead List Report  is attached"},
        {L"Tab\tand\x0B"
         L"bell\x07",
         L"", L"Tabandbell Lead List Report ", L"Tabandbell Lead List Report "},
        {L"", L"", L"[Change the company name] Lead List Report ",
         L"[Change the company name] Lead List Report  is"},
    };
    for (const Case& c : cases) {
        fixture.Put(kMiscTable, kCompanyRecord, {{kCompanyName, c.name}});
        LString subject, body;
        BuildReportEmailText(fixture.Business(), L"Lead List Report", c.comment, subject, body);
        EXPECT_EQ(std::wstring(subject.Text()), c.subject);
        EXPECT_EQ(std::wstring(body.Text()).rfind(c.bodyStart, 0), 0u) << Utf8(body.Text());
    }
}

TEST_F(Delivery, SaveToPdfRefusesAFileInUseAndReportsAFailedWrite) {
    RecordingPrintUi ui;
    std::wstring held = folder.File(L"held.pdf");
    WriteFileBytes(held, "keep");
    HANDLE file = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(SaveReportPdfTo(nullptr, kAccountListReport, source, held.c_str()));
    CloseHandle(file);
    EXPECT_EQ(ReadFileBytes(held), "keep");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], L"Save to PDF: The document is in use by another application and "
                              L"cannot be accessed");

    std::wstring nowhere = folder.File(L"missing\\report.pdf");
    EXPECT_FALSE(SaveReportPdfTo(nullptr, kAccountListReport, source, nowhere.c_str()));
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_FALSE(FileExists(nowhere.c_str()));

    std::wstring good = folder.File(L"good.pdf");
    EXPECT_TRUE(SaveReportPdfTo(nullptr, kAccountListReport, source, good.c_str()));
    EXPECT_NE(Squeeze(PdfText(good)).find("Acme Ltd"), std::string::npos);
    EXPECT_EQ(ui.messages.size(), 2u);
}
