#include "quarn/base/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(NumberText, ParseInt64SkipsBlanksAndSaturates) {
    struct Case {
        const wchar_t* text;
        int64_t value;
    } cases[] = {
        {L"99999999999999999999", INT64_MAX},
        {L"-99999999999999999999", -INT64_MAX},
        {L"9223372036854775807", INT64_MAX},
        {L" \t\r\n42abc", 42},
        {L"+7", 7},
        {L"-15", -15},
        {L"", 0},
        {L"x1", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInt64(c.text), c.value) << "for " << testing::PrintToString(c.text);
        std::string narrow(c.text, c.text + wcslen(c.text));
        EXPECT_EQ(ParseInt64(narrow.c_str()), c.value);
    }
    EXPECT_EQ(ParseInt64(static_cast<const char*>(nullptr)), 0);
}

TEST(NumberText, ParseWideInt64ReadsEveryDigitOfTheText) {
    EXPECT_EQ(ParseWideInt64(L"  (555) 010-2000"), 5550102000);
    EXPECT_EQ(ParseWideInt64(L"-1,234"), -1234);
    EXPECT_EQ(ParseWideInt64(L""), 0);
}

TEST(NumberText, CLocaleDoubleIgnoresTheProcessLocale) {
    ASSERT_NE(setlocale(LC_NUMERIC, "French_France.1252"), nullptr);
    double wide = ParseCLocaleDouble(L"1.25");
    double narrow = ParseCLocaleDouble("-0.5e2");
    setlocale(LC_NUMERIC, "C");
    EXPECT_DOUBLE_EQ(wide, 1.25);
    EXPECT_DOUBLE_EQ(narrow, -50.0);
}

TEST(NumberText, DecimalWithSeparatorUsesTheRunningLocale) {
    EXPECT_DOUBLE_EQ(ParseDecimalWithSeparator(L"12,5", L","), 12.5);
    EXPECT_DOUBLE_EQ(ParseDecimalWithSeparator(L"12.5", L","), 12.5);
    ASSERT_NE(setlocale(LC_NUMERIC, "French_France.1252"), nullptr);
    double french = ParseDecimalWithSeparator(L"3.75", L",");
    setlocale(LC_NUMERIC, "C");
    EXPECT_DOUBLE_EQ(french, 3.75);
}

TEST(NumberText, NormalizeDecimalTextKeepsDigitsAndOnePoint) {
    struct Case {
        const wchar_t* text;
        bool ok;
        const wchar_t* result;
    } cases[] = {
        {L"1 234,50", true, L"1234.50"}, {L"1234.5", true, L"1234.5"}, {L"1,2,3", false, L"1,2,3"},
        {L"12a", false, L"12a"},         {L"-5", false, L"-5"},        {L"", true, L""},
    };
    for (const auto& c : cases) {
        wchar_t text[32];
        wcscpy(text, c.text);
        EXPECT_EQ(NormalizeDecimalText(L",", L" ", text), c.ok);
        EXPECT_STREQ(text, c.result);
    }
}

TEST(NormalizeDuration, TypedDurationsBecomeHoursAndMinutes) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* normal;
    } cases[] = {
        {L"1:5", L"01:05"},
        {L"2:60", L"03:00"},
        {L"abc:10", L"00:10"},
        {L"10:30", L"10:30"},
        {L"1:05", L"01:05"},
        {L"7", L"07:00"},
        {L"500000:1", L"500000:01"},
        {L"500001:1", L"00:01"},
        {L"3:61", L"03:00"},
        {L"3:123", L"03:00"},
        {L"99999999999999999999:2", L"00:02"},
        {L"", L"00:00"},
    };
    for (const auto& c : cases) {
        wchar_t text[32];
        wcscpy(text, c.typed);
        NormalizeDurationText(text, 32);
        EXPECT_STREQ(text, c.normal) << "typed " << testing::PrintToString(c.typed);
    }
}

TEST(NormalizeDuration, ParseDurationSecondsFillsMissingParts) {
    EXPECT_EQ(ParseDurationSeconds(L"1:02:03"), 3723);
    EXPECT_EQ(ParseDurationSeconds(L"2:30"), 9000);
    EXPECT_EQ(ParseDurationSeconds(L"5"), 18000);
    EXPECT_EQ(ParseDurationSeconds(L""), 0);
}
