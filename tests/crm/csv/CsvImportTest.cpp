#include "CsvBusiness.h"

#include "crm/csv/CsvExport.h"
#include "crm/records/RecordFields.h"
#include "support/AsciiText.h"

#include <gtest/gtest.h>

namespace {

// One cell of a single-row file, read into one field of the row's record.
struct ConversionCase {
    CsvKind kind;
    const wchar_t* caption;
    const char* cell;
    const wchar_t* field;
    const wchar_t* expected;
};

TEST(CsvImport, ValuesAreConvertedAsTheirColumnsSay) {
    const std::string longCell(300, 'x');
    const std::wstring cutText(259, L'x');
    const ConversionCase cases[] = {
        {CsvKind::kAccounts, L"Account Type", " Acme ", kAccountType, L"Acme"},
        {CsvKind::kAccounts, L"Description", "  two\r\nlines  ", kAccountDescription,
         L"  two\r\nlines  "},
        {CsvKind::kContacts, L"Primary Address", "1 Road\nTown\rEnd", kContactPrimaryAddress,
         L"1 Road\r\nTown\r\nEnd"},
        {CsvKind::kAccounts, L"No. of Employees", "12 people", kAccountEmployees, L"12"},
        {CsvKind::kAccounts, L"No. of Employees", "-3", kAccountEmployees, L"-3"},
        {CsvKind::kLeads, L"No. of Employees", "many", kLeadEmployees, L"0"},
        {CsvKind::kAccounts, L"Is Shipping Same As Billing", "1", kAccountSSameAsB, L"1"},
        {CsvKind::kContacts, L"Do not call", "1 ", kContactDoNotCall, L"1"},
        {CsvKind::kContacts, L"Do not call", "yes", kContactDoNotCall, L"0"},
        {CsvKind::kLeads, L"Do not call", "11", kLeadDoNotCall, L"0"},
        {CsvKind::kLeads, L"Email", longCell.c_str(), kLeadEmail, cutText.c_str()},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(Narrow(c.caption) + " <" + c.cell + ">");
        CsvBusiness business;
        const CsvKindInfo& info = CsvKindOf(c.kind);
        const wchar_t* keyCaption = info.columns[info.keyColumn].caption;
        std::string line = "\"Key\",\"" + std::string(c.cell) + "\"\r\n";
        CsvFieldMatching matching = MatchColumns(c.kind, {{keyCaption, 0}, {c.caption, 1}});
        matching.startRow = 0;
        CsvImportResult result = business.Import(c.kind, line, matching);
        EXPECT_EQ(result.saved, 1);
        std::wstring id = business.FindId(info.table, info.columns[info.keyColumn].field, L"Key");
        ASSERT_FALSE(id.empty());
        EXPECT_EQ(business.Field(info.table, id.c_str(), c.field), c.expected);
    }
}

TEST(CsvImport, LinkedNamesFindCreateOrLeaveEmpty) {
    CsvBusiness business;
    business.Put(kContactsTable, L"2",
                 {{kContactSalutation, L"Ms."}, {kContactFirstName, L"Ada"},
                  {kContactLastName, L"Byron"}});
    CsvFieldMatching matching =
        MatchColumns(CsvKind::kAccounts, {{L"Account Name", 0}, {L"Primary Contact", 1}});
    matching.startRow = 0;
    CsvImportResult result =
        business.Import(CsvKind::kAccounts,
                        "Known,Ms. Ada Byron\r\nUnknown, Zed Newman \r\nNobody,\r\n"
                        "AlsoZed,Zed Newman\r\n",
                        matching);
    EXPECT_EQ(result.saved, 4);
    auto primaryOf = [&](const wchar_t* name) {
        return business.Field(kAccountsTable, business.FindId(kAccountsTable, kAccountName, name)
                                                  .c_str(),
                              kPrimaryContactID);
    };
    EXPECT_EQ(primaryOf(L"Known"), L"2");
    // An unknown name becomes a contact of that first name, made once and linked twice.
    std::wstring zed = business.FindId(kContactsTable, kContactFirstName, L"Zed Newman");
    ASSERT_FALSE(zed.empty());
    EXPECT_EQ(primaryOf(L"Unknown"), zed);
    EXPECT_EQ(primaryOf(L"AlsoZed"), zed);
    // An empty cell links nothing and makes no nameless contact.
    EXPECT_EQ(primaryOf(L"Nobody"), L"");
    EXPECT_EQ(business.Ids(kContactsTable).size(), 3u);

    // Contacts: an account by name, created when missing; an empty cell makes none.
    CsvFieldMatching contacts =
        MatchColumns(CsvKind::kContacts, {{L"First Name", 0}, {L"Account", 1}});
    contacts.startRow = 0;
    business.Import(CsvKind::kContacts, "Pat,Known\r\nQuinn,Initech\r\nRo,\r\n", contacts);
    auto accountOf = [&](const wchar_t* first) {
        return business.Field(kContactsTable,
                              business.FindId(kContactsTable, kContactFirstName, first).c_str(),
                              kContactAccountID);
    };
    EXPECT_EQ(accountOf(L"Pat"), business.FindId(kAccountsTable, kAccountName, L"Known"));
    EXPECT_EQ(accountOf(L"Quinn"), business.FindId(kAccountsTable, kAccountName, L"Initech"));
    EXPECT_EQ(accountOf(L"Ro"), L"");
    EXPECT_EQ(business.FindId(kAccountsTable, kAccountName, L""), L"");
}

TEST(CsvImport, SalespeopleJoinTheOwnCompanyOnce) {
    CsvBusiness business;
    CsvFieldMatching matching =
        MatchColumns(CsvKind::kLeads, {{L"First Name", 0}, {L"Salesperson", 1}});
    matching.startRow = 0;
    business.Import(CsvKind::kLeads, "A,Kim\r\nB,kim\r\nC,Sam\r\nD,\r\n", matching);
    std::vector<std::wstring> contacts = business.Ids(kContactsTable);
    ASSERT_EQ(contacts.size(), 2u);
    std::wstring kim = business.FindId(kContactsTable, kContactFirstName, L"Kim");
    ASSERT_FALSE(kim.empty());
    EXPECT_EQ(business.Field(kContactsTable, kim.c_str(), kContactAccountID), L"own");
    EXPECT_EQ(business.Field(kLeadsTable, business.FindId(kLeadsTable, kLeadFirstName, L"B").c_str(),
                             kLeadAssignedTo),
              L"kim");
}

TEST(CsvImport, AReimportUpdatesTheSameRecordsAndEmptiesUnmatchedFields) {
    CsvBusiness business;
    business.Put(kContactsTable, L"8",
                 {{kContactSalutation, L"Dr."}, {kContactFirstName, L"Jo"},
                  {kContactLastName, L"Smith"}, {kContactFax, L"555"},
                  {kContactDoNotCall, L"1"}, {kContactDescription, L"old text"},
                  {kContactAccountID, L"own"}});
    CsvFieldMatching matching = MatchColumns(
        CsvKind::kContacts,
        {{L"Prefix", 0}, {L"First Name", 1}, {L"Last Name", 2}, {L"Email", 3},
         {L"Description", 4}});
    const char file[] = "Prefix,First,Last,Mail,Notes\r\n"
                        "Dr.,Jo,Smith,jo@example.com,new text\r\n"
                        ",Jo,Smith,other@example.com,\r\n";
    for (int round = 0; round < 2; ++round) {
        CsvImportResult result = business.Import(CsvKind::kContacts, file, matching);
        EXPECT_EQ(result.saved, 2);
        EXPECT_EQ(business.Ids(kContactsTable).size(), 3u) << "round " << round;
        EXPECT_EQ(business.Field(kContactsTable, L"8", kContactEmail), L"jo@example.com");
        // The whole text replaces what was stored; it is never added to it.
        EXPECT_EQ(business.Field(kContactsTable, L"8", kContactDescription), L"new text");
        EXPECT_EQ(business.Field(kContactsTable, L"8", kContactFax), L"");
        EXPECT_EQ(business.Field(kContactsTable, L"8", kContactDoNotCall), L"0");
        EXPECT_EQ(business.Field(kContactsTable, L"8", kContactAccountID), L"");
    }
    // "Jo Smith" without the prefix is another person.
    std::wstring other = business.FindId(kContactsTable, kContactEmail, L"other@example.com");
    ASSERT_FALSE(other.empty());
    EXPECT_NE(other, L"8");
    EXPECT_EQ(business.Field(kContactsTable, other.c_str(), kContactDescription), L"");
}

TEST(CsvImport, TheStartRowCountsRecordsAndEmptyKeysAreSkipped) {
    const struct {
        int startRow;
        std::vector<std::wstring> names;
    } cases[] = {
        {0, {L"A", L"Account Name", L"B\r\nC", L"D"}},
        {1, {L"A", L"B\r\nC", L"D"}},
        {3, {L"D"}},
        {9, {}},
    };
    // The second record's name holds a line break inside its quotes; a row without a name
    // and blank lines between records count for nothing.
    const char file[] = "\"Account Name\",Phone\r\nA,1\r\n\r\n\"B\r\nC\",2\r\n ,3\r\nD\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startRow);
        CsvBusiness business;
        CsvFieldMatching matching =
            MatchColumns(CsvKind::kAccounts, {{L"Account Name", 0}, {L"Phone", 1}});
        matching.startRow = c.startRow;
        business.Import(CsvKind::kAccounts, file, matching);
        std::vector<std::wstring> names;
        for (const std::wstring& id : business.Ids(kAccountsTable))
            if (id != L"own")
                names.push_back(business.Field(kAccountsTable, id.c_str(), kAccountName));
        std::sort(names.begin(), names.end());
        std::vector<std::wstring> expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
}

TEST(CsvImport, ShortLinesLeaveTheirMissingFieldsEmptyAndAnUnreadableFileImportsNothing) {
    CsvBusiness business;
    CsvFieldMatching matching =
        MatchColumns(CsvKind::kLeads, {{L"First Name", 0}, {L"Company", 1}, {L"Fax", 7}});
    matching.startRow = 0;
    CsvImportResult result = business.Import(CsvKind::kLeads, "Lee,Initech\r\n", matching);
    EXPECT_TRUE(result.fileRead);
    std::wstring lee = business.FindId(kLeadsTable, kLeadFirstName, L"Lee");
    EXPECT_EQ(business.Field(kLeadsTable, lee.c_str(), kLeadCompany), L"Initech");
    EXPECT_EQ(business.Field(kLeadsTable, lee.c_str(), kLeadFax), L"");

    std::wstring missing = business.File(L"gone.csv");
    result = ImportRecordsCsv(business.Options(), CsvKind::kLeads, missing.c_str(), matching);
    EXPECT_FALSE(result.fileRead);
    EXPECT_EQ(result.saved, 0);
}

TEST(CsvImport, AnExportImportsToTheSameFields) {
    CsvBusiness from;
    from.Put(kAccountsTable, L"5", {{kAccountName, L"Acme"}});
    from.Put(kContactsTable, L"1",
             {{kContactSalutation, L"Ms."}, {kContactFirstName, L"Ada"},
              {kContactLastName, L"Byron"}, {kContactAccountID, L"5"},
              {kContactPrimaryAddress, L"1 Road\r\n\r\nTown, \"North\""},
              {kContactDescription, L"caf\u00e9 \U0001F600"}, {kContactDoNotCall, L"1"},
              {kContactPhoneWork, L"+1 555"}});
    std::wstring path = from.File(L"contacts.csv");
    ASSERT_EQ(ExportRecordsCsv(from.Options(), CsvKind::kContacts, {L"1"}, path.c_str()).status,
              CsvExportResult::kDone);

    CsvBusiness to;
    CsvImportResult result =
        to.Import(CsvKind::kContacts, ReadFileBytes(path), MatchAll(CsvKind::kContacts));
    EXPECT_EQ(result.saved, 1);
    std::wstring ada = to.FindId(kContactsTable, kContactFirstName, L"Ada");
    ASSERT_FALSE(ada.empty());
    for (const CsvColumn* column = CsvKindOf(CsvKind::kContacts).columns;
         column != CsvKindOf(CsvKind::kContacts).columns + 17; ++column) {
        if (column->kind == CsvValueKind::kAccountLink)
            continue;
        std::wstring stored = from.Field(kContactsTable, L"1", column->field);
        if (stored == L"<absent>")
            stored = column->kind == CsvValueKind::kFlag ? L"0" : L"";
        EXPECT_EQ(to.Field(kContactsTable, ada.c_str(), column->field), stored)
            << Narrow(column->caption);
    }
    EXPECT_EQ(to.Field(kAccountsTable,
                       to.Field(kContactsTable, ada.c_str(), kContactAccountID).c_str(),
                       kAccountName),
              L"Acme");
}

} // namespace
