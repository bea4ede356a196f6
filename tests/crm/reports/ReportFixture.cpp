#include "ReportFixture.h"

#include "crm/records/RecordFields.h"
#include "quarn/settings/Settings.h"
#include "quarn/store/LRecord.h"

#include "support/UnixTool.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

ReportFixture::ReportFixture() {
    Put(kMiscTable, kOptionsRecord, {{kOptionsInit, L"1"}, {kOptionsPaperSize, L"0"}});
    Put(kMiscTable, kCompanyRecord,
        {{kCompanyName, L"Vantor Test Co"}, {kCompanyAddress, L"1 Main St\r\nPerth"}});
    m_business = std::make_unique<BusinessOptions>(m_folder.Path());
}

void ReportFixture::Put(const wchar_t* table, const wchar_t* id, FieldList fields) {
    wchar_t folder[kRecordIdSize];
    LRecord::MakeTableFolder(folder, m_folder.Path(), table);
    LRecord record;
    record.OpenOrCreate(id, folder);
    for (const auto& field : fields)
        record.SetString(field.first, field.second.c_str());
    ASSERT_TRUE(record.Flush());
}

void ReportFixture::FillStandardRecords() {
    Put(kAccountsTable, L"1",
        {{kAccountName, L"Acme Ltd"},
         {kAccountType, L"Customer"},
         {kAccountAssignedTo, L"Sam Seller"},
         {kAccountAnnualRevenue, L"1000000"},
         {kPrimaryContactID, L"1"},
         {kAccountIndustry, L"Engineering"},
         {kAccountDescription, L"Makes anvils"},
         {kAccountBillingAddress, L"1 Anvil Road\r\nCoyote Town"},
         {kAccountShippingAddress, L"Dock 5"},
         {kAccountSSameAsB, L"1"},
         {kAccountPhone, L"555-0100"},
         {kAccountPhone2, L"555-0101"},
         {kAccountFax, L"555-0102"},
         {kAccountEmail, L"office@acme.example"},
         {kAccountWebSite, L"acme.example"}});
    Put(kAccountsTable, L"2",
        {{kAccountName, L"Globex"},
         {kAccountEmployees, L"250"},
         {kAccountShippingAddress, L"Dock 9"},
         {kAccountAssignedTo, L"Hank Scorpio"}});
    Put(kContactsTable, L"1",
        {{kContactSalutation, L"Ms."},
         {kContactFirstName, L"Ada"},
         {kContactLastName, L"Byron"},
         {kContactTitle, L"CTO"},
         {kContactDepartment, L"Research"},
         {kContactAccountID, L"1"},
         {kContactAssignedTo, L"Sam Seller"},
         {kContactLeadSource, L"Trade Show"},
         {kContactDescription, L"Likes engines"},
         {kContactPrimaryAddress, L"12 Engine Row"},
         {kContactDoNotCall, L"1"},
         {kContactPhoneHome, L"555-0200"},
         {kContactEmail, L"ada@acme.example"}});
    Put(kContactsTable, L"2", {{kContactFirstName, L"Bob"}, {kContactLastName, L"Stone"}});
    Put(kLeadsTable, L"1",
        {{kLeadFirstName, L"Lee"},
         {kLeadLastName, L"New"},
         {kLeadCompany, L"Initech"},
         {kLeadStatus, L"Contacted"},
         {kLeadSource, L"Web Site"},
         {kLeadReferedBy, L"Ada Byron"},
         {kLeadAssignedTo, L"Sam Seller"},
         {kLeadDescription, L"Wants a quote"}});
    Put(kLeadsTable, L"2",
        {{kLeadFirstName, L"Mia"},
         {kLeadLastName, L"Moe"},
         {kLeadEmployees, L"12"},
         {kLeadSecondaryAddress, L"PO Box 7"}});
    Put(kNotesTable, L"1",
        {{kNoteSubject, L"Contract signed"},
         {kNote, L"Three years"},
         {kNoteRelatedToType, L"1"},
         {kNoteRelatedToID, L"1"}});
    Put(kNotesTable, L"2",
        {{kNoteSubject, L"Met at fair"}, {kNoteRelatedToType, L"2"}, {kNoteRelatedToID, L"1"}});
    Put(kTodosTable, L"1",
        {{kTodoName, L"Send invoice"},
         {kTodoStatus, L"Open"},
         {kTodoPriority, L"2"},
         {kTodoRelatedToType, L"1"},
         {kTodoRelatedToID, L"1"}});
    Put(kTodosTable, L"2",
        {{kTodoName, L"Call Lee"}, {kTodoRelatedToType, L"3"}, {kTodoRelatedToID, L"1"}});
    Put(kCalendarNotesTable, L"1",
        {{kCalendarNoteName, L"Site visit"},
         {kCalendarNoteType, L"Meeting"},
         {kCalendarNoteDateTimeStart, L"2026-03-02 10:00:00"},
         {kCalendarNoteRelatedToType, L"1"},
         {kCalendarNoteRelatedToID, L"1"}});
    Put(kCalendarNotesTable, L"2",
        {{kCalendarNoteName, L"Demo"},
         {kCalendarNoteDuration, L"01:30"},
         {kCalendarNoteRelatedToType, L"3"},
         {kCalendarNoteRelatedToID, L"1"}});
}

void TestListRows::CellText(int row, int column, LString& out) const {
    out.Clear();
    if (row >= 0 && row < int(rows.size()) && column >= 0 && column < int(rows[size_t(row)].size()))
        out.Assign(rows[size_t(row)][size_t(column)].c_str());
}

std::string PdfText(const std::wstring& pdf, const std::string& options) {
    std::string text;
    int status =
        RunUnixShell("pdftotext " + options + " " + ShellQuote(UnixPath(pdf)) + " -", &text);
    EXPECT_EQ(status, 0) << text;
    return text;
}

int PdfPageCount(const std::wstring& pdf) {
    std::string info;
    RunUnixShell("pdfinfo " + ShellQuote(UnixPath(pdf)), &info);
    size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

std::string Squeeze(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f') {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string Utf8(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr,
                                nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

void UseLoopbackRelay(const std::wstring& host) {
    WriteSetting(L"Email", L"UseMAPI", L"0");
    WriteSetting(L"Email", L"UseSMTPHost", L"1");
    WriteSetting(L"Email", L"MailSMTPHost", host.c_str());
    WriteSetting(L"Email", L"SMTPAuthOn", L"0");
    WriteSetting(L"Email", L"UseSSL", L"0");
    WriteSetting(L"Email", L"SendDirect", L"0");
    WriteSetting(L"Email", L"ReplyToEmail", L"office@vantor.example");
}
