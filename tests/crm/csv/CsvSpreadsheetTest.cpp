// The export read by a real spreadsheet program (LibreOffice Calc, headless), every column
// taken as text, and written back as CSV in its own style: quotes only where needed, bare LF
// line ends. That file imports to the fields that were exported.

#include "CsvBusiness.h"

#include "crm/csv/CsvExport.h"
#include "crm/records/RecordFields.h"

#include "support/TempFolder.h"
#include "support/UnixTool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The CSV filter options: comma, double quote, UTF-8 (76), from line 1, every column text (2).
std::string CsvFilterOptions(size_t columns) {
    std::string options = "44,34,76,1,";
    for (size_t column = 1; column <= columns; ++column)
        options += (column > 1 ? "/" : "") + std::to_string(column) + "/2";
    return options;
}

TEST(CsvSpreadsheet, ACalcRoundTripImportsToTheSameFields) {
    ASSERT_TRUE(HasUnixProgram("soffice")) << "libreoffice-calc-nogui is not installed";
    CsvBusiness from;
    from.Put(kAccountsTable, L"5", {{kAccountName, L"Acme, \"Best\" Ltd"}});
    from.Put(kContactsTable, L"1",
             {{kContactSalutation, L"Ms."}, {kContactFirstName, L"Ada"},
              {kContactLastName, L"Byron"}, {kContactAccountID, L"5"},
              {kContactPrimaryAddress, L"1 Road\r\nTown"}, {kContactPhoneHome, L"0012"},
              {kContactDescription, L"caf\u00e9 \U0001F600"}, {kContactDoNotCall, L"1"}});
    from.Put(kContactsTable, L"2",
             {{kContactFirstName, L"Bob"}, {kContactEmail, L"bob@example.com"},
              {kContactSecondaryAddress, L"a\r\n\r\nb"}});

    TempFolder work;
    std::wstring exported = work.File(L"contacts.csv");
    ASSERT_EQ(ExportRecordsCsv(from.Options(), CsvKind::kContacts, {L"1", L"2"}, exported.c_str())
                  .status,
              CsvExportResult::kDone);

    // A private profile, so tests running at the same time do not share one.
    std::string folder = UnixPath(work.Path());
    std::string options = CsvFilterOptions(17);
    std::string command = "cd " + ShellQuote(folder) +
                          " && HOME=" + ShellQuote(folder) +
                          " soffice -env:UserInstallation=file://" + folder +
                          "/profile --headless --norestore --infilter=" +
                          ShellQuote("CSV:" + options) + " --convert-to " +
                          ShellQuote("csv:Text - txt - csv (StarCalc):" + options) +
                          " --outdir out contacts.csv";
    std::string output;
    ASSERT_EQ(RunUnixShell(command, &output), 0) << output;
    std::string written = ReadWholeFile(work.File(L"out\\contacts.csv"));
    ASSERT_FALSE(written.empty()) << output;
    // Calc's own style, not a copy of ours.
    EXPECT_EQ(written.find("\r\n"), std::string::npos);

    CsvBusiness to;
    CsvImportResult result = to.Import(CsvKind::kContacts, written, MatchAll(CsvKind::kContacts));
    EXPECT_EQ(result.saved, 2);
    for (const wchar_t* first : {L"Ada", L"Bob"}) {
        std::wstring source = from.FindId(kContactsTable, kContactFirstName, first);
        std::wstring copy = to.FindId(kContactsTable, kContactFirstName, first);
        ASSERT_FALSE(copy.empty());
        const CsvKindInfo& info = CsvKindOf(CsvKind::kContacts);
        for (size_t field = 0; field < info.columnCount; ++field) {
            const CsvColumn& column = info.columns[field];
            if (column.kind == CsvValueKind::kAccountLink)
                continue;
            std::wstring stored = from.Field(kContactsTable, source.c_str(), column.field);
            if (stored == L"<absent>")
                stored = column.kind == CsvValueKind::kFlag ? L"0" : L"";
            EXPECT_EQ(to.Field(kContactsTable, copy.c_str(), column.field), stored)
                << std::string(column.caption, column.caption + wcslen(column.caption));
        }
    }
    std::wstring ada = to.FindId(kContactsTable, kContactFirstName, L"Ada");
    EXPECT_EQ(to.Field(kAccountsTable,
                       to.Field(kContactsTable, ada.c_str(), kContactAccountID).c_str(),
                       kAccountName),
              L"Acme, \"Best\" Ltd");
}

} // namespace
