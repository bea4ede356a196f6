// Printing to a real printer: the CUPS-PDF queue that scripts/test sets up, whose pages come
// back as PDF files in ~/PDF.

#include "PreviewScript.h"
#include "ReportFixture.h"

#include "crm/records/RecordFields.h"
#include "crm/reports/ReportDelivery.h"
#include "quarn/report/LPrintPreviewWindow.h"
#include "quarn/report/PrintRunner.h"
#include "quarn/report/PrinterDialog.h"

#include "support/TempFolder.h"
#include "support/UnixTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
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

// The printer dialog answered as by a user who keeps the CupsPDF queue and its defaults.
class CupsPdfPrintUi : public LPrintUi {
public:
    CupsPdfPrintUi() { SetPrintUi(this); }
    ~CupsPdfPrintUi() override { SetPrintUi(nullptr); }
    BOOL PrintDialog(PRINTDLGW& dialog) override {
        ++shown;
        if (!(dialog.Flags & PD_RETURNDEFAULT))
            return TRUE;
        HANDLE printer = nullptr;
        if (!OpenPrinterW(const_cast<wchar_t*>(kPrinter), &printer, nullptr))
            return FALSE;
        LONG size = DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(kPrinter), nullptr,
                                        nullptr, 0);
        dialog.hDevMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size_t(size > 0 ? size : 1));
        auto* devMode = static_cast<DEVMODEW*>(GlobalLock(dialog.hDevMode));
        LONG filled = DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(kPrinter), devMode,
                                          nullptr, DM_OUT_BUFFER);
        GlobalUnlock(dialog.hDevMode);
        ClosePrinter(printer);
        // DEVNAMES: offsets in characters to the driver, device and port names.
        const std::wstring names = std::wstring(L"winspool") + L'\0' + kPrinter + L'\0' + L'\0';
        const size_t header = sizeof(DEVNAMES) / sizeof(wchar_t);
        dialog.hDevNames =
            GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (header + names.size()) * sizeof(wchar_t));
        auto* devNames = static_cast<DEVNAMES*>(GlobalLock(dialog.hDevNames));
        devNames->wDriverOffset = WORD(header);
        devNames->wDeviceOffset = WORD(header + 9);
        devNames->wOutputOffset = WORD(header + 9 + wcslen(kPrinter) + 1);
        memcpy(reinterpret_cast<wchar_t*>(devNames) + header, names.data(),
               names.size() * sizeof(wchar_t));
        GlobalUnlock(dialog.hDevNames);
        return filled == IDOK;
    }
    DWORD DialogError() override { return 0; }
    void ShowMessage(HWND, const wchar_t* text, const wchar_t*, UINT) override {
        messages.push_back(text);
    }
    int shown = 0;
    std::vector<std::wstring> messages;
};

} // namespace

TEST(Printing, CupsPdfPrintoutShowsTheSameTextAsSaveToPdfOnTheBusinessPaper) {
    if (!HasPrinter())
        GTEST_SKIP() << "no CupsPDF printer: scripts/test adds it";
    ReportFixture fixture;
    fixture.FillStandardRecords();
    // A token of this run tells its printout from others in ~/PDF.
    std::wstring token =
        L"Printcheck" + std::to_wstring(GetCurrentProcessId()) + std::to_wstring(GetTickCount());
    fixture.Put(kMiscTable, kCompanyRecord, {{kCompanyName, token}});
    fixture.Put(kMiscTable, kOptionsRecord, {{kOptionsPaperSize, L"1"}});
    ReportSource source;
    source.business = &fixture.Business();
    source.recordId = L"1";
    int paperCode = GetReportPaperSize(fixture.Business());
    ASSERT_EQ(paperCode, 1);

    HDC dc = CreatePrinterDcWithPaper(PaperFormatFromPaperCode(paperCode));
    ASSERT_NE(dc, nullptr);
    ReportPrintJob job(kAccountDetailReport, source);
    DWORD error = 0;
    EXPECT_TRUE(PrintJobToDc(dc, job, &error)) << error;
    DeleteDC(dc);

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

TEST(Printing, PrintingFromThePreviewToCupsPdfGivesTheTextOfSaveToPdf) {
    if (!HasPrinter())
        GTEST_SKIP() << "no CupsPDF printer: scripts/test adds it";
    ReportFixture fixture;
    fixture.FillStandardRecords();
    std::wstring token =
        L"Previewprint" + std::to_wstring(GetCurrentProcessId()) + std::to_wstring(GetTickCount());
    fixture.Put(kMiscTable, kCompanyRecord, {{kCompanyName, token}});
    fixture.Put(kMiscTable, kOptionsRecord, {{kOptionsPaperSize, L"1"}});
    ReportSource source;
    source.business = &fixture.Business();
    source.recordId = L"1";
    int paperCode = GetReportPaperSize(fixture.Business());

    CupsPdfPrintUi ui;
    LFrameParts parts;
    ReportPrintJob job(kAccountDetailReport, source);
    LPrintPreviewWindow preview(job, paperCode, parts);
    PreviewScript script({[&] { return StatusPart(preview.Handle(), 1) == L"Page 1 of 1"; },
                          [&] {
                              SendMessageW(preview.Handle(), WM_COMMAND, kPreviewPrint, 0);
                              PressKey(preview.Handle(), VK_ESCAPE);
                              return true;
                          }});
    LModelessFrame::RunModal(&preview, nullptr);
    ASSERT_TRUE(script.Finished());
    EXPECT_EQ(ui.shown, 2); // the printer's defaults, then the dialog itself
    EXPECT_TRUE(ui.messages.empty());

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
