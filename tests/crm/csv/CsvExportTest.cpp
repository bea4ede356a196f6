#include "CsvBusiness.h"

#include "crm/csv/CsvExport.h"
#include "crm/records/RecordFields.h"

#include "support/FaultyFileSystem.h"

#include <gtest/gtest.h>

namespace {

const char kContactHeader[] =
    "\"Prefix\",\"Title\",\"First Name\",\"Last Name\",\"Salesperson\",\"Department\","
    "\"Account\",\"Lead Source\",\"Description\",\"Primary Address\",\"Secondary Address\","
    "\"Do not call\",\"Home Phone\",\"Fax\",\"Mobile\",\"Email\",\"Work Phone\"\r\n";

std::string Export(CsvBusiness& business, CsvKind kind, const std::vector<std::wstring>& ids,
                   CsvExportResult* result = nullptr) {
    std::wstring path = business.File(L"export.csv");
    CsvExportResult done = ExportRecordsCsv(business.Options(), kind, ids, path.c_str());
    if (result)
        *result = done;
    return ReadFileBytes(path);
}

TEST(CsvExport, TwoContactsGiveTheCaptionsAndOneQuotedLineEachInUtf8WithCrLf) {
    CsvBusiness business;
    business.Put(kAccountsTable, L"5", {{kAccountName, L"Acme \"Best\" Ltd"}});
    business.Put(kContactsTable, L"1",
                 {{kContactSalutation, L"Ms."}, {kContactFirstName, L"Ada"},
                  {kContactLastName, L"Byron"}, {kContactAccountID, L"5"},
                  {kContactPrimaryAddress, L"1 Road\r\nTown"}, {kContactDoNotCall, L"1"},
                  {kContactDescription, L"caf\u00e9 \U0001F600"}});
    // Its account was deleted: the link goes out empty.
    business.Put(kContactsTable, L"2", {{kContactFirstName, L"Bob"}, {kContactAccountID, L"9"}});

    CsvExportResult result;
    std::string bytes = Export(business, CsvKind::kContacts, {L"2", L"1"}, &result);
    EXPECT_EQ(result.status, CsvExportResult::kDone);
    EXPECT_EQ(result.written, 2);
    EXPECT_EQ(bytes, std::string(kContactHeader) +
                         "\"\",\"\",\"Bob\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"0\",\"\",\"\","
                         "\"\",\"\",\"\"\r\n"
                         "\"Ms.\",\"\",\"Ada\",\"Byron\",\"\",\"\",\"Acme \"\"Best\"\" Ltd\",\"\","
                         "\"caf\xC3\xA9 \xF0\x9F\x98\x80\",\"1 Road\r\nTown\",\"\",\"1\",\"\",\"\","
                         "\"\",\"\",\"\"\r\n");
}

TEST(CsvExport, AccountsNameTheirPrimaryContactAndWriteNumbersAndFlags) {
    CsvBusiness business;
    business.Put(kContactsTable, L"7",
                 {{kContactSalutation, L"Dr."}, {kContactFirstName, L"Who"}});
    business.Put(kAccountsTable, L"3",
                 {{kAccountName, L"Globex"}, {kPrimaryContactID, L"7"},
                  {kAccountEmployees, L"42"}, {kAccountSSameAsB, L"1"},
                  {kAccountWebSite, L"globex.example"}});
    business.Put(kAccountsTable, L"4", {{kAccountName, L"Bare"}});
    std::string bytes = Export(business, CsvKind::kAccounts, {L"3", L"4"});
    size_t firstLine = bytes.find("\r\n") + 2;
    EXPECT_EQ(bytes.substr(0, firstLine),
              "\"Account Name\",\"Account Type\",\"Salesperson\",\"Annual Revenue\","
              "\"Primary Contact\",\"Industry\",\"Description\",\"No. of Employees\","
              "\"Billing Address\",\"Shipping Address\",\"Is Shipping Same As Billing\","
              "\"Phone\",\"Phone2\",\"Fax\",\"Email\",\"Website\"\r\n");
    EXPECT_EQ(bytes.substr(firstLine),
              "\"Globex\",\"\",\"\",\"\",\"Dr. Who\",\"\",\"\",\"42\",\"\",\"\",\"1\",\"\",\"\","
              "\"\",\"\",\"globex.example\"\r\n"
              "\"Bare\",\"\",\"\",\"\",\"\",\"\",\"\",\"0\",\"\",\"\",\"0\",\"\",\"\",\"\",\"\","
              "\"\"\r\n");
}

TEST(CsvExport, FailuresAreReportedAndNeverSayDone) {
    CsvBusiness business;
    business.Put(kLeadsTable, L"1", {{kLeadFirstName, L"Lee"}});

    // A record deleted since it was selected is left out, and the export says so.
    CsvExportResult result;
    std::string bytes = Export(business, CsvKind::kLeads, {L"1", L"404"}, &result);
    EXPECT_EQ(result.status, CsvExportResult::kIncomplete);
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(result.unreadable, 1);
    EXPECT_NE(bytes.find("\"Lee\""), std::string::npos);

    // A line that cannot be written (a full disk) ends the export as incomplete.
    {
        FaultyFileSystem faults;
        faults.failWriteNumber = 2;
        result = ExportRecordsCsv(business.Options(), CsvKind::kLeads, {L"1"},
                                  business.File(L"full.csv").c_str());
    }
    EXPECT_EQ(result.status, CsvExportResult::kIncomplete);
    EXPECT_TRUE(result.writeFailed);
    EXPECT_EQ(result.written, 0);

    // A file that cannot be created writes nothing.
    std::wstring path = business.File(L"no such folder\\export.csv");
    result = ExportRecordsCsv(business.Options(), CsvKind::kLeads, {L"1"}, path.c_str());
    EXPECT_EQ(result.status, CsvExportResult::kCannotCreate);
    EXPECT_EQ(result.written, 0);
}

} // namespace
