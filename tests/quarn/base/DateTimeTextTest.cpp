#include "quarn/base/DateTimeText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::wstring DateTimeOf(time_t value) {
    wchar_t text[32];
    FormatDateTimeText(value, text);
    return text;
}

time_t Parse(const wchar_t* date, const wchar_t* time) {
    time_t value = -5;
    EXPECT_TRUE(ParseDateAndTime(date, &value, time));
    return value;
}

} // namespace

TEST(DateTimeText, ParseAndFormatRoundTripInLocalTime) {
    time_t value = Parse(L"2024-03-09", L"14:05:30");
    EXPECT_EQ(DateTimeOf(value), L"2024-03-09 14:05:30");
    wchar_t time[16], date[16], hhmm[8];
    FormatDateAndTime(value, time, date);
    EXPECT_STREQ(date, L"2024-03-09");
    EXPECT_STREQ(time, L"14:05:30");
    FormatTimeHHMM(value, hhmm);
    EXPECT_STREQ(hhmm, L"14:05");
}

TEST(DateTimeText, NoValueFormatsAsEmptyTexts) {
    wchar_t time[16] = L"x", date[16] = L"x", hhmm[8] = L"x";
    FormatDateAndTime(0, time, date);
    FormatTimeHHMM(0, hhmm);
    EXPECT_STREQ(time, L"");
    EXPECT_STREQ(date, L"");
    EXPECT_STREQ(hhmm, L"");
    EXPECT_EQ(DateTimeOf(0), L"");
}

TEST(DateTimeText, TwoDigitYearsAndMissingTimeParts) {
    struct Case {
        const wchar_t* date;
        const wchar_t* time;
        const wchar_t* expected;
    } cases[] = {
        {L"10-1-2", L"3:4:5", L"2010-01-02 03:04:05"},
        {L"99-12-31", L"23:59", L"1999-12-31 23:59:00"},
        {L"69-6-1", nullptr, L"2069-06-01 00:00:00"},
        {L"70-6-1", L"", L"1970-06-01 00:00:00"},
        {L"2001-07-04", L"12", L"2001-07-04 12:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeOf(Parse(c.date, c.time)), c.expected);
}

TEST(DateTimeText, EmptyDateGivesNoValueAndBadDateLeavesTheOutput) {
    EXPECT_EQ(Parse(L"", L"10:00:00"), 0);
    time_t value = 1234;
    EXPECT_FALSE(ParseDateAndTime(L"not a date", &value, L"10:00"));
    EXPECT_EQ(value, 1234);
    EXPECT_FALSE(ParseDateAndTime(L"1800-01-01", &value, L""));
    EXPECT_EQ(value, 1234);
}

TEST(DateTimeText, IsValidDateTimeTextChecksEveryPart) {
    struct Case {
        const wchar_t* text;
        bool valid;
    } cases[] = {
        {L"2024-02-29 10:00:00", true},
        {L"2038-02-29 10:00:00", false},
        {L"2038-02-28 10:00:00", true},
        {L"2024-02-29", false},
        {L"1969-12-31 23:59:59", false},
        {L"2039-01-01 00:00:00", false},
        {L"2024-13-01 00:00:00", false},
        {L"2024-04-31 00:00:00", false},
        {L"2024-01-01 24:00:00", false},
        {L"2024-01-01 23:60:00", false},
        {L"2024-01-01 23:59:60", false},
        {L"2024-00-10 10:00:00", false},
        {L"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidDateTimeText(c.text), c.valid) << testing::PrintToString(c.text);
}

TEST(DateTimeText, DaysInMonthFollowsTheLeapYearRule) {
    struct Case {
        int month, year, days;
    } cases[] = {
        {1, 2023, 31}, {2, 2023, 28}, {2, 2024, 29},  {2, 1900, 28},  {2, 2000, 29}, {4, 2023, 30},
        {6, 2023, 30}, {9, 2023, 30}, {11, 2023, 30}, {12, 2023, 31}, {0, 2023, 0},  {13, 2023, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(DateTimeText, BuildDateIsTheDayOfTheBuild) {
    time_t built = GetBuildDate();
    ASSERT_GT(built, 0);
    tm local;
    ASSERT_EQ(_localtime64_s(&local, &built), 0);
    char text[16];
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    snprintf(text, sizeof text, "%.3s %2d %d", months + 3 * local.tm_mon, local.tm_mday,
             local.tm_year + 1900);
    // This test was compiled in the same build as the library, so on the same day unless the
    // build crossed midnight.
    EXPECT_STREQ(text, __DATE__);
    EXPECT_EQ(local.tm_hour, 0);
}
