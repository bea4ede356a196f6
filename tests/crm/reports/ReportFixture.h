#pragma once
// A business folder for report tests, filled record by record, and the helpers that read a
// written report back: a list of rows standing in for a view's list and pdftotext.

#include "crm/business/BusinessOptions.h"
#include "crm/reports/ReportSource.h"
#include "quarn/report/PrinterDialog.h"

#include "support/TestFolder.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using FieldList = std::initializer_list<std::pair<const wchar_t*, std::wstring>>;

class ReportFixture {
public:
    // An empty business on A4 whose company is "Vantor Test Co".
    ReportFixture();

    const BusinessOptions& Business() const { return *m_business; }
    std::wstring Path(const wchar_t* name) const { return m_folder.Join(name); }
    // Writes (or adds to) a record.
    void Put(const wchar_t* table, const wchar_t* id, FieldList fields);
    // The accounts, contacts, leads, notes, to-dos and events most report tests read.
    void FillStandardRecords();

private:
    TestFolder m_folder;
    std::unique_ptr<BusinessOptions> m_business;
};

// Rows of a list as a view would show them.
class TestListRows : public ReportListRows {
public:
    TestListRows() = default;
    TestListRows(std::initializer_list<std::vector<std::wstring>> rows) : rows(rows) {}
    int RowCount() const override { return int(rows.size()); }
    void CellText(int row, int column, LString& out) const override;
    int FirstSelectedRow() const override { return selected; }

    std::vector<std::vector<std::wstring>> rows;
    int selected = -1;
};

// Mail settings for a relay on loopback, with MAPI off (Wine's reports success while sending
// nothing).
void UseLoopbackRelay(const std::wstring& host);

// The text of a PDF file through pdftotext (pages separated by form feeds); options go before
// the file name.
std::string PdfText(const std::wstring& pdf, const std::string& options = "");
int PdfPageCount(const std::wstring& pdf);
// The text with every run of white space made one blank.
std::string Squeeze(const std::string& text);
std::string Utf8(const std::wstring& text);

// Message boxes of the reports, kept ("caption: text") instead of shown.
class RecordingPrintUi : public LPrintUi {
public:
    RecordingPrintUi() { SetPrintUi(this); }
    ~RecordingPrintUi() override { SetPrintUi(nullptr); }
    void ShowMessage(HWND, const wchar_t* text, const wchar_t* caption, UINT) override {
        messages.push_back(std::wstring(caption) + L": " + text);
    }
    std::vector<std::wstring> messages;
};
