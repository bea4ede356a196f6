// The checks of typed values on the record pages.

#include "crm/web/RecordPageChecks.h"

#include <gtest/gtest.h>

TEST(RecordPageChecks, StartTextsAreExactDatesAndTimesOfSixteenCharacters) {
    struct Case {
        const wchar_t* text;
        bool valid;
    } cases[] = {
        {L"2028-02-29 10:00", true},  {L"2027-02-29 10:00", false}, {L"2027-02-30 10:00", false},
        {L"2000-02-29 00:00", true},  {L"1900-02-29 00:00", false}, {L"1969-12-31 23:59", false},
        {L"1970-01-01 00:00", true},  {L"2039-01-19 03:14", true},  {L"2100-12-31 23:59", true},
        {L"2028-04-31 10:00", false}, {L"2028-13-01 10:00", false}, {L"2028-00-01 10:00", false},
        {L"2028-01-01 24:00", false}, {L"2028-01-01 23:60", false}, {L"2028-01-01 10:00:00", false},
        {L"2028-1-01 10:00", false},  {L"2028/01/01 10:00", false}, {L"", false},
        {L"2028-01-01 1a:00", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidStartText(c.text), c.valid) << c.text;
}

TEST(RecordPageChecks, DurationsUpToADayPass) {
    struct Case {
        const wchar_t* text;
        bool valid;
    } cases[] = {{L"00:00", true},  {L"1:5", true},    {L"23:59:59", true}, {L"24:00", true},
                 {L"24:01", false}, {L"25:00", false}, {L"10:60", false},   {L"x", false},
                 {L"", false},      {L"7", true},      {L"12:30:60", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsValidTimeText(c.text), c.valid) << c.text;
}

TEST(RecordPageChecks, UploadNamesAreReducedToPlainFileNames) {
    struct Case {
        const wchar_t* sent;
        const wchar_t* name; // null: refused
    } cases[] = {
        {L"report.pdf", L"report.pdf"},
        {L"C:\\a\\b\\report.pdf", L"report.pdf"},
        {L"../../x.txt", L"x.txt"},
        {L"a & b.txt", L"a & b.txt"},
        {L"", nullptr},
        {L".", nullptr},
        {L"..", nullptr},
        {L"a:b", nullptr},
        {L"CON", nullptr},
        {L"nul.txt", nullptr},
        {L"LPT1.log", nullptr},
        {L"name.", nullptr},
        {L"x?.txt", nullptr},
        {L"dir\\", nullptr},
    };
    for (const Case& c : cases) {
        wchar_t out[260];
        bool ok = MakeUploadFileName(c.sent, out);
        EXPECT_EQ(ok, c.name != nullptr) << c.sent;
        if (c.name && ok)
            EXPECT_STREQ(out, c.name);
    }
}
