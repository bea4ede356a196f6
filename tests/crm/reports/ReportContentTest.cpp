// Every report of every kind written as a PDF from a fixture business and read back with
// pdftotext.

#include "RecordingSurface.h"
#include "ReportFixture.h"

#include "crm/records/RecordFields.h"
#include "crm/reports/ReportDelivery.h"
#include "crm/reports/ReportKinds.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class ReportContent : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.FillStandardRecords();
        source.business = &fixture.Business();
    }
    // The report's text with white space squeezed.
    std::string Text(ReportKind kind) {
        std::wstring path = folder.File(L"report.pdf");
        EXPECT_TRUE(WriteReportPdf(kind, source, path.c_str(), 0));
        // Kept for a look when the run keeps artifacts.
        wchar_t artifacts[MAX_PATH];
        if (GetEnvironmentVariableW(L"CORVANE_ARTIFACTS", artifacts, MAX_PATH)) {
            std::wstring name =
                std::wstring(artifacts) + L"\\report-" + std::to_wstring(int(kind)) + L".pdf";
            CopyFileW(path.c_str(), name.c_str(), FALSE);
        }
        return Squeeze(PdfText(path));
    }
    std::string Detail(ReportKind kind, const wchar_t* id) {
        source.recordId = id;
        return Text(kind);
    }
    std::string List(ReportKind kind, const TestListRows& rows) {
        source.list = &rows;
        return Text(kind);
    }

    ReportFixture fixture;
    TempFolder folder;
    ReportSource source;
};

void ExpectAll(const std::string& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        EXPECT_NE(text.find(part), std::string::npos) << "missing \"" << part << "\" in " << text;
}

void ExpectNone(const std::string& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        EXPECT_EQ(text.find(part), std::string::npos)
            << "unexpected \"" << part << "\" in " << text;
}

} // namespace

TEST_F(ReportContent, AccountListShowsTheListedAccountsInListOrderAndSkipsMissingOnes) {
    TestListRows rows{{L"Globex", L"2"}, {L"Gone", L"99"}, {L"Acme Ltd", L"1"}};
    std::string text = List(kAccountListReport, rows);
    ExpectAll(text,
              {"Vantor Test Co", "1 Main St Perth", "Account List Report", "Name", "Description",
               "Salesperson", "Makes anvils", "Sam Seller", "Hank Scorpio", "Page 1"});
    ExpectNone(text, {"Gone"});
    EXPECT_LT(text.find("Globex"), text.find("Acme Ltd"));
}

TEST_F(ReportContent, AccountDetailShowsFieldsAddressesAndRelatedLists) {
    std::string text = Detail(kAccountDetailReport, L"1");
    ExpectAll(text, {"Account Report",
                     "Account Name: Acme Ltd",
                     "Account Type: Customer",
                     "Salesperson: Sam Seller",
                     "Annual Revenue: 1000000",
                     "Primary Contact: Ms. Ada Byron",
                     "Industry: Engineering",
                     "No. of Employee(s): 0",
                     "Description: Makes anvils",
                     "Billing Address:",
                     "1 Anvil Road",
                     "Coyote Town",
                     "[Shipping Address is same as Billing Address]",
                     "Phone: 555-0100",
                     "Phone2: 555-0101",
                     "Fax: 555-0102",
                     "Email: office@acme.example",
                     "Web site: acme.example",
                     "Note List",
                     "Contract signed",
                     "Three years",
                     "To-Do List",
                     "Send invoice",
                     "Open",
                     "Event List",
                     "Site visit",
                     "Meeting",
                     "00:00",
                     "2026-03-02 10:00:00",
                     "Duration",
                     "Priority"});
    ExpectNone(text, {"Dock 5", "Shipping Address:", "Met at fair", "Call Lee", "Page 1"});
}

TEST_F(ReportContent, LongFieldValuesWrapInTheirColumnAndNeverRunIntoTheNextField) {
    // 68 characters, as a real account name that once printed over "Account Type: Customer".
    const std::wstring name = L"Northern Territory Agricultural Machinery and Irrigation Supply Ltd.";
    ASSERT_EQ(name.size(), 68u);
    fixture.Put(kAccountsTable, L"1", {{kAccountName, name}, {kAccountAssignedTo, name},
                                       {kAccountFax, name}, {kAccountEmail, name}});
    fixture.Put(kContactsTable, L"1", {{kContactLastName, name}, {kContactAssignedTo, name},
                                       {kContactEmail, name}});
    fixture.Put(kLeadsTable, L"1", {{kLeadCompany, name}, {kLeadAnnualRevenue, name},
                                    {kLeadSource, name}, {kLeadFax, name}});
    source.recordId = L"1";
    for (ReportKind kind : {kAccountDetailReport, kContactDetailReport, kLeadDetailReport}) {
        RecordingSurface surface;
        GetReportDefinition(kind).render(surface, source);
        // Every character 5 wide, every line 10 high: no two texts may share a spot.
        for (size_t i = 0; i < surface.texts.size(); ++i)
            for (size_t j = i + 1; j < surface.texts.size(); ++j) {
                const DrawnText& a = surface.texts[i];
                const DrawnText& b = surface.texts[j];
                bool apart = a.page != b.page || a.x + 5 * int(a.text.size()) <= b.x ||
                             b.x + 5 * int(b.text.size()) <= a.x || a.y + 10 <= b.y ||
                             b.y + 10 <= a.y;
                EXPECT_TRUE(apart) << "report " << int(kind) << ": \"" << Utf8(a.text)
                                   << "\" over \"" << Utf8(b.text) << "\"";
            }
    }
    std::string text = Detail(kAccountDetailReport, L"1");
    // The name goes on below, in its own column.
    ExpectAll(text, {"Account Name: Northern Territory Agricultural Account Type: Customer "
                     "Machinery and Irrigation Supply Ltd. Salesperson:"});
}

TEST_F(ReportContent, AccountWithoutRelatedItemsLeavesTheirListsOut) {
    std::string text = Detail(kAccountDetailReport, L"2");
    ExpectAll(text, {"Account Name: Globex", "No. of Employee(s): 250",
                     "Billing Address:", "Shipping Address: Dock 9", "Primary Contact:"});
    ExpectNone(text, {"Note List", "To-Do List", "Event List", "same as Billing"});
}

TEST_F(ReportContent, DetailOfAMissingRecordHasOnlyTheHeaderAndTitle) {
    for (ReportKind kind : {kAccountDetailReport, kContactDetailReport, kLeadDetailReport}) {
        std::string text = Detail(kind, L"404");
        ExpectAll(text, {"Vantor Test Co", "Report"});
        ExpectNone(text, {"Name:", "Description:"});
    }
    // An id that would leave the table folder opens nothing either.
    ExpectNone(Detail(kAccountDetailReport, L"..\\Accounts\\1"), {"Acme"});
}

TEST_F(ReportContent, ContactListAndDetail) {
    TestListRows rows{{L"", L"1"}, {L"", L"2"}};
    std::string list = List(kContactListReport, rows);
    ExpectAll(list, {"Contact List Report", "Ms. Ada Byron", "Likes engines", "Bob Stone"});
    std::string text = Detail(kContactDetailReport, L"1");
    ExpectAll(text, {"Contact Report", "Contact Name: Ms. Ada Byron", "Title: CTO",
                     "Salesperson: Sam Seller", "Department: Research", "Account: Acme Ltd",
                     "Lead Source: Trade Show", "Description: Likes engines", "Primary Address:",
                     "12 Engine Row", "Do Not call: Yes", "Home Phone: 555-0200",
                     "Email: ada@acme.example", "Note List", "Met at fair"});
    // The note of account 1 has the same id but another owner kind.
    ExpectNone(text, {"Contract signed", "Secondary Address:", "To-Do List"});
    std::string bob = Detail(kContactDetailReport, L"2");
    ExpectAll(bob, {"Contact Name: Bob Stone", "Account:", "Do Not call: No"});
    ExpectNone(bob, {"Note List", "Primary Address:", "Acme"});
}

TEST_F(ReportContent, LeadListAndDetail) {
    TestListRows rows{{L"", L"2"}, {L"", L"1"}};
    std::string list = List(kLeadListReport, rows);
    ExpectAll(list, {"Lead List Report", "Lee New", "Wants a quote", "Mia Moe"});
    EXPECT_LT(list.find("Mia Moe"), list.find("Lee New"));
    std::string text = Detail(kLeadDetailReport, L"1");
    ExpectAll(text,
              {"Lead Report", "Lead Name: Lee New", "Company: Initech", "No. of Employee(s): 0",
               "Lead Source: Web Site", "Lead Status: Contacted", "Referred By: Ada Byron",
               "To-Do List", "Call Lee", "Event List", "Demo", "01:30"});
    ExpectNone(text, {"Note List", "Web site:"});
    std::string mia = Detail(kLeadDetailReport, L"2");
    ExpectAll(mia, {"No. of Employee(s): 12", "Primary Address:", "Secondary Address: PO Box 7"});
}

TEST_F(ReportContent, EventAndTodoListsCopyTheListCellsWhole) {
    std::wstring longCell(300, L'z');
    longCell += L" tail";
    TestListRows events{{L"Site visit", longCell, L"Meeting", L"Done", L"Sam", L"01:00",
                         L"2026-03-02 10:00", L"", L"", L"Acme Ltd"}};
    std::string text = List(kEventListReport, events);
    // Eight columns are wider than A4: shrunk, two captions break inside a word.
    ExpectAll(text, {"Event List Report", "Name", "Descriptio n", "Type", "Start",
                     "Duratio n HH:MM", "Owner", "Refer to Name", "Status", "Site visit", "Meeting",
                     "2026-03-02 10:00", "01:00", "Sam", "Acme Ltd", "Done", "tail"});
    size_t z = text.find('z'), zEnd = text.find_first_not_of("z ", z);
    std::string zs = text.substr(z, zEnd - z);
    EXPECT_EQ(std::count(zs.begin(), zs.end(), 'z'), 300);

    TestListRows todos{{L"Call Lee", L"About the quote", L"Open", L"3", L"Lead", L"Lee New"}};
    std::string todo = List(kTodoListReport, todos);
    ExpectAll(todo, {"To-Do List Report", "Refer to Type", "Refer to Name", "Priority", "Call Lee",
                     "About the quote", "Open", "3", "Lead", "Lee New"});
}

TEST_F(ReportContent, EmptyListGivesTheCaptionRowAndThePageFooter) {
    TestListRows none;
    for (ReportKind kind : {kAccountListReport, kEventListReport, kTodoListReport}) {
        std::string text = List(kind, none);
        ExpectAll(text, {"List Report", "Name", "Page 1"});
    }
}

TEST_F(ReportContent, LongDescriptionPrintsWholeOverThePagesAndTheFieldsGoOnAfterIt) {
    std::wstring description;
    int words = 0;
    for (; description.size() < 12000; ++words)
        description += L"d" + std::to_wstring(10000 + words) + L" ";
    fixture.Put(kAccountsTable, L"1", {{kAccountDescription, description}});
    source.recordId = L"1";
    std::wstring path = folder.File(L"long.pdf");
    ASSERT_TRUE(WriteReportPdf(kAccountDetailReport, source, path.c_str(), 0));
    EXPECT_GE(PdfPageCount(path), 3);
    std::string text = Squeeze(PdfText(path));
    for (int i = 0; i < words; ++i)
        ASSERT_NE(text.find("d" + std::to_string(10000 + i)), std::string::npos) << i;
    size_t last = text.find("d" + std::to_string(10000 + words - 1));
    ExpectAll(text.substr(last), {"Billing Address:", "Phone: 555-0100", "Web site: acme.example",
                                  "Note List", "Contract signed", "Event List"});
}
