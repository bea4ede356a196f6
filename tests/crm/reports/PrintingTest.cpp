// Printing to a real printer: the CUPS-PDF queue that scripts/test sets up, whose pages come
// back as PDF files in ~/PDF.

#include "PreviewScript.h"
#include "ReportFixture.h"

#include "crm/records/RecordFields.h"
#include "crm/reports/ReportDelivery.h"
#include "quarn/report/LPageCanvas.h"
#include "quarn/report/LPrintPreviewWindow.h"
#include "quarn/report/PrintRunner.h"
#include "quarn/report/PrinterDialog.h"

#include "support/TempFolder.h"
#include "support/UnixTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <vector>

namespace {

const wchar_t kPrinter[] = L"CupsPDF";

bool HasPrinter() {
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(kPrinter), &printer, nullptr))
        return false;
    ClosePrinter(printer);
    return true;
}

// A DC of the queue with its paper set to the table id.
HDC CreatePrinterDcWithPaper(int paperFormat) {
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(kPrinter), &printer, nullptr))
        return nullptr;
    LONG size =
        DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(kPrinter), nullptr, nullptr, 0);
    std::vector<char> buffer(size_t(size > 0 ? size : 0));
    HDC dc = nullptr;
    if (size > 0 && DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(kPrinter),
                                        reinterpret_cast<DEVMODEW*>(buffer.data()), nullptr,
                                        DM_OUT_BUFFER) == IDOK) {
        auto* devMode = reinterpret_cast<DEVMODEW*>(buffer.data());
        devMode->dmPaperSize = short(DevModePaperFromPaperFormat(paperFormat));
        devMode->dmOrientation = DMORIENT_PORTRAIT;
        devMode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
        dc = CreateDCW(L"WINSPOOL", kPrinter, nullptr, devMode);
    }
    ClosePrinter(printer);
    return dc;
}

// The printed file whose text holds the token, waited for up to a minute.
std::string FindPrintedFile(const std::string& token) {
    std::string script = "for f in \"$HOME\"/PDF/*.pdf; do [ -f \"$f\" ] && pdftotext \"$f\" - "
                         "2>/dev/null | grep -q " +
                         ShellQuote(token) + " && echo \"$f\" && break; done";
    for (int i = 0; i < 240; ++i) {
        std::string found;
        RunUnixShell(script, &found);
        while (!found.empty() && (found.back() == '\n' || found.back() == '\r'))
            found.pop_back();
        if (!found.empty())
            return found;
        Sleep(250);
    }
    return std::string();
}

// The words of a report's text in sorted order, without the page footers: lines break and
// pages end elsewhere on a printer, whose fonts are measured differently, and the reader
// takes side-by-side blocks in another order. The printer's PostScript sets '-' as the soft
// hyphen U+00AD.
std::vector<std::string> Words(const std::string& text) {
    std::string cleaned = std::regex_replace(text, std::regex("\xC2\xAD"), "-");
    cleaned = std::regex_replace(cleaned, std::regex("Page [0-9]+"), " ");
    std::istringstream in(cleaned);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    std::sort(words.begin(), words.end());
    return words;
}

// The account detail report of a business on Letter paper whose company name is a token of
// this run, which tells its printout from others in ~/PDF.
class TokenReport {
public:
    explicit TokenReport(const wchar_t* prefix)
        : token(prefix + std::to_wstring(GetCurrentProcessId()) + std::to_wstring(GetTickCount())) {
        fixture.FillStandardRecords();
        fixture.Put(kMiscTable, kCompanyRecord, {{kCompanyName, token}});
        fixture.Put(kMiscTable, kOptionsRecord, {{kOptionsPaperSize, L"1"}});
        source.business = &fixture.Business();
        source.recordId = L"1";
        paperCode = GetReportPaperSize(fixture.Business());
    }
    // The printout is on Letter paper and has the words of Save to PDF of the same report.
    void ExpectPrintoutMatchesSaveToPdf() {
        std::string printed = FindPrintedFile(Utf8(token));
        ASSERT_FALSE(printed.empty()) << "no printout appeared in ~/PDF";
        std::string info;
        RunUnixShell("pdfinfo " + ShellQuote(printed), &info);
        EXPECT_NE(info.find("612 x 792"), std::string::npos) << info;
        TempFolder folder;
        std::wstring saved = folder.File(L"saved.pdf");
        ASSERT_TRUE(WriteReportPdf(kAccountDetailReport, source, saved.c_str(), paperCode));
        std::string printedText;
        RunUnixShell("pdftotext " + ShellQuote(printed) + " -", &printedText);
        EXPECT_EQ(Words(printedText), Words(PdfText(saved)));
        RunUnixShell("rm -f " + ShellQuote(printed));
    }

    ReportFixture fixture;
    std::wstring token;
    ReportSource source;
    int paperCode = 0;
};

// The printer dialog as if the user took the printer's defaults, with the dialog's own
// answers and the messages recorded.
class DialogStandIn : public LPrintUi {
public:
    DialogStandIn() { SetPrintUi(this); }
    ~DialogStandIn() override { SetPrintUi(nullptr); }
    BOOL PrintDialog(PRINTDLGW& dialog) override {
        if (dialog.Flags & PD_RETURNDEFAULT)
            return PrintDlgW(&dialog);
        flags = dialog.Flags;
        if (auto* devMode = static_cast<DEVMODEW*>(GlobalLock(dialog.hDevMode))) {
            paperShown = devMode->dmPaperSize;
            GlobalUnlock(dialog.hDevMode);
        }
        return answer;
    }
    DWORD DialogError() override { return error; }
    void ShowMessage(HWND, const wchar_t* text, const wchar_t* caption, UINT) override {
        messages.push_back(std::wstring(caption) + L": " + text);
    }
    BOOL answer = TRUE;
    DWORD error = 0;
    DWORD flags = 0;
    int paperShown = 0;
    std::vector<std::wstring> messages;
};

// A job whose page cannot be ended: its printer DC is gone in the middle of the page.
class BrokenPageJob : public LPrintJob {
public:
    void Render(LPageCanvas& canvas) override {
        canvas.BeginPage();
        DeleteDC(canvas.Dc());
        canvas.FinishPage();
        // Nothing more is drawn once a page failed.
        canvas.BeginPage();
        pagesAfterFailure = canvas.Failed() ? 0 : 1;
    }
    int pagesAfterFailure = -1;
    bool Prepare(HWND, PrintSettings&) override { return true; }
};

} // namespace

TEST(Printing, PrinterDialogPrintsOnThePaperItPreselectsAndOffersNoPageRange) {
    if (!HasPrinter())
        GTEST_SKIP() << "no CupsPDF printer: scripts/test adds it";
    DialogStandIn dialog;
    ReportFixture fixture;
    std::wstring token =
        L"Dialogcheck" + std::to_wstring(GetCurrentProcessId()) + std::to_wstring(GetTickCount());
    fixture.Put(kMiscTable, kCompanyRecord, {{kCompanyName, token}});
    TestListRows rows;
    ReportSource source;
    source.business = &fixture.Business();
    source.list = &rows;
    ReportPrintJob job(kTodoListReport, source);
    PrintSettings settings;
    InitPrintSettings(settings);
    settings.paperFormat = PaperFormatFromPaperCode(2);
    EXPECT_TRUE(RunPrintJob(job, settings, nullptr));
    EXPECT_TRUE(dialog.messages.empty()) << (dialog.messages.empty() ? "" : Utf8(dialog.messages[0]));
    EXPECT_EQ(dialog.paperShown, DMPAPER_LEGAL);
    EXPECT_TRUE(dialog.flags & PD_NOPAGENUMS);
    EXPECT_EQ(settings.paperFormat, 19);
    EXPECT_TRUE(settings.physicalSizeKnown);
    EXPECT_NEAR(settings.physicalWidthMm, 215.9, 1.0);
    EXPECT_NEAR(settings.physicalHeightMm, 355.6, 1.0);
    std::string printed = FindPrintedFile(Utf8(token));
    ASSERT_FALSE(printed.empty());
    std::string info, text;
    RunUnixShell("pdfinfo " + ShellQuote(printed), &info);
    EXPECT_NE(info.find("612 x 1008"), std::string::npos) << info;
    RunUnixShell("pdftotext " + ShellQuote(printed) + " -", &text);
    EXPECT_NE(text.find("Do List Report"), std::string::npos) << text;
    RunUnixShell("rm -f " + ShellQuote(printed));
}

TEST(Printing, CancelIsSilentAndDialogErrorsGetAFixedText) {
    DialogStandIn dialog;
    ReportFixture fixture;
    ReportSource source;
    source.business = &fixture.Business();
    source.recordId = L"1";
    ReportPrintJob job(kAccountDetailReport, source);
    dialog.answer = FALSE;
    EXPECT_FALSE(PrintReport(nullptr, job));
    EXPECT_TRUE(dialog.messages.empty());
    dialog.error = PDERR_NODEFAULTPRN;
    EXPECT_FALSE(PrintReport(nullptr, job));
    ASSERT_EQ(dialog.messages.size(), 1u);
    EXPECT_EQ(dialog.messages[0].rfind(L"Printing Error: ", 0), 0u);
    EXPECT_NE(dialog.messages[0].find(L"0x1008"), std::wstring::npos);
}

TEST(Printing, AFailedPageAbortsTheDocumentWithItsError) {
    if (!HasPrinter())
        GTEST_SKIP() << "no CupsPDF printer: scripts/test adds it";
    HDC dc = CreatePrinterDcWithPaper(5);
    ASSERT_NE(dc, nullptr);
    BrokenPageJob job;
    DWORD error = 0;
    EXPECT_FALSE(PrintJobToDc(dc, job, &error));
    EXPECT_NE(error, 0u);
    EXPECT_EQ(job.pagesAfterFailure, 0);
}

TEST(Printing, CupsPdfPrintoutShowsTheSameTextAsSaveToPdfOnTheBusinessPaper) {
    if (!HasPrinter())
        GTEST_SKIP() << "no CupsPDF printer: scripts/test adds it";
    TokenReport report(L"Printcheck");
    ASSERT_EQ(report.paperCode, 1);
    HDC dc = CreatePrinterDcWithPaper(PaperFormatFromPaperCode(report.paperCode));
    ASSERT_NE(dc, nullptr);
    ReportPrintJob job(kAccountDetailReport, report.source);
    DWORD error = 0;
    EXPECT_TRUE(PrintJobToDc(dc, job, &error)) << error;
    DeleteDC(dc);
    report.ExpectPrintoutMatchesSaveToPdf();
}

TEST(Printing, PrintingFromThePreviewToCupsPdfGivesTheTextOfSaveToPdf) {
    if (!HasPrinter())
        GTEST_SKIP() << "no CupsPDF printer: scripts/test adds it";
    TokenReport report(L"Previewprint");
    DialogStandIn dialog;
    LFrameParts parts;
    ReportPrintJob job(kAccountDetailReport, report.source);
    LPrintPreviewWindow preview(job, report.paperCode, parts);
    PreviewScript script({[&] { return StatusPart(preview.Handle(), 1) == L"Page 1 of 1"; },
                          [&] {
                              SendMessageW(preview.Handle(), WM_COMMAND, kPreviewPrint, 0);
                              PressKey(preview.Handle(), VK_ESCAPE);
                              return true;
                          }});
    LModelessFrame::RunModal(&preview, nullptr);
    ASSERT_TRUE(script.Finished());
    EXPECT_TRUE(dialog.flags & PD_NOPAGENUMS); // the printer dialog was shown
    EXPECT_TRUE(dialog.messages.empty());
    report.ExpectPrintoutMatchesSaveToPdf();
}
