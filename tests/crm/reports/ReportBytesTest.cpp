// Fixed reports written as PDF must keep their exact bytes: readers, archived files and the
// tests that read them back rely on the layout, so a faster writer may change how the bytes are
// produced but never which bytes come out.

#include "ReportFixture.h"

#include "crm/reports/ReportDelivery.h"

#include "support/TempFolder.h"
#include "support/UnixTool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Six hundred to-do rows over many pages: short and wrapped cells, multi-line cells, words
// wider than their column, escaped characters and WinAnsi letters.
TestListRows ManyTodoRows() {
    TestListRows rows;
    for (int i = 0; i < 600; ++i) {
        std::wstring n = std::to_wstring(i + 1);
        std::wstring description = L"Call (back) about order " + n;
        if (i % 7 == 0)
            description += L" and the delivery of the spare parts to the warehouse in Perth";
        if (i % 11 == 0)
            description += L"\r\nSecond line \\ caf\u00E9 \u20AC";
        if (i % 13 == 0)
            description = std::wstring(60, L'w') + n;
        rows.rows.push_back({L"Task " + n, description, i % 2 ? L"Open" : L"Done",
                             std::to_wstring(i % 5), L"Account", L"M\u00FCller & S\u00F6hne " + n});
    }
    return rows;
}

} // namespace

TEST(ReportBytes, FixedReportsKeepTheirBytes) {
    ReportFixture fixture;
    fixture.FillStandardRecords();
    TestListRows todos = ManyTodoRows();
    ReportSource source;
    source.business = &fixture.Business();
    source.list = &todos;
    source.recordId = L"1";
    struct Case {
        ReportKind kind;
        const char* expected;
    } cases[] = {
        {kTodoListReport,
         "2e6a47f4853da1c85a292d07836258162c3e8ab03074653ce8a4324025d91d22 1061393"},
        {kAccountDetailReport,
         "85099d2c51aee56fc8c8f8cf17c4eb1aeb14ef865fb49e9504f521b9f522b18f 10479"},
        {kContactDetailReport,
         "e06a7886ad1d393328a49c8bd8c12d90bdacb645911be7935be998596938db2f 5573"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        std::wstring path = folder.File(L"fixed.pdf");
        ASSERT_TRUE(WriteReportPdf(c.kind, source, path.c_str(), 0));
        EXPECT_EQ(FileHashAndSize(path), c.expected) << "report " << int(c.kind);
    }
}
