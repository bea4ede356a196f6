#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/base/TextConvert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

namespace {

std::wstring FormatToString(const wchar_t* format, ...) {
    LString out;
    va_list args;
    va_start(args, format);
    out.FormatV(format, args);
    va_end(args);
    return out.Text();
}

} // namespace

TEST(TextFormat, HtmlAndUrlConversionsEscapeTheirArguments) {
    EXPECT_EQ(FormatToString(L"%s|%H|%U", L"a&b", L"a&b", L"a b"), L"a&b|a&amp;b|a%20b");
}

TEST(TextFormat, PrintfConversionsKeepWidthAndPrecision) {
    struct Case {
        std::wstring got, want;
    } cases[] = {
        {FormatToString(L"%5.2f", 3.14159), L" 3.14"},
        {FormatToString(L"100%%"), L"100%"},
        {FormatToString(L"%d items", -42), L"-42 items"},
        {FormatToString(L"%.4d-%.2d-%.2d", 2024, 3, 9), L"2024-03-09"},
        {FormatToString(L"%x/%X/%5u", 255, 255, 7u), L"ff/FF/    7"},
        {FormatToString(L"[%c]", L'\x20AC'), L"[\x20AC]"},
        {FormatToString(L"%s and %s", L"x", nullptr), L"x and "},
        {FormatToString(L"%lld", int64_t(9000000000)), L"9000000000"},
        {FormatToString(L"%zu", size_t(5000000000)), L"5000000000"},
        {FormatToString(L"%-4d|", 7), L"7   |"},
        {FormatToString(L"%S", "\xC3\xA9"), L"\xE9"},
        {FormatToString(L"ends with %"), L"ends with "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(TextFormat, DoublesUseADecimalPointUnderACommaLocale) {
    ASSERT_NE(setlocale(LC_NUMERIC, "French_France.1252"), nullptr);
    std::wstring text = FormatToString(L"%.2f", 1.5);
    setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, L"1.50");
}

TEST(TextFormat, TextBufferStopsAtItsCapacity) {
    wchar_t storage[8];
    LTextBuffer buffer(storage, 7);
    EXPECT_EQ(buffer.Format(L"%s-%d", L"abcdef", 12345), 7u);
    buffer.Terminate();
    EXPECT_STREQ(storage, L"abcdef-");
    buffer.Append(L"more");
    EXPECT_EQ(buffer.Count(), 7u);
}

TEST(TextFormat, FormatEscapedTerminatesWithinTheBuffer) {
    wchar_t out[6];
    EXPECT_EQ(FormatEscaped(out, 6, L"%H", L"<b>"), 5u);
    EXPECT_STREQ(out, L"&lt;b");
    EXPECT_EQ(FormatEscaped(out, 0, L"x"), 0u);
}

TEST(TextFormat, StringFormatEscapedReplacesAndAppendFormatEscapedAppends) {
    LString s(L"old");
    s.FormatEscaped(L"%d", 1);
    EXPECT_STREQ(s.Text(), L"1");
    EXPECT_GE(s.Capacity(), 260u);
    s.AppendFormatEscaped(L"+%H", L"\"");
    EXPECT_STREQ(s.Text(), L"1+&quot;");
}

TEST(TextFormat, ByteFormattersCopyNarrowArgumentsAsBytes) {
    LByteBuffer b;
    b.SetFormat("%s|%H|%U|%d", "caf\xC3\xA9", "a<b", "\xC3\xA9 x", 7);
    EXPECT_STREQ(b.Text(), "caf\xC3\xA9|a&lt;b|%C3%A9%20x|7");
    EXPECT_EQ(b.Length(), strlen(b.Text()));
    b.SetFormat("%S", L"\xE9");
    EXPECT_STREQ(b.Text(), "\xC3\xA9");
}

TEST(TextFormat, WideFormatIntoBytesWritesUtf8) {
    LByteBuffer b;
    b.AppendText("<");
    b.AppendFormatWide(L"\x20AC%s %H %U", L"\xE9", L"\xE9&", L"\xD83D\xDE00");
    EXPECT_STREQ(b.Text(), "<\xE2\x82\xAC\xC3\xA9 \xC3\xA9&amp; %F0%9F%98%80");
}

TEST(TextFormat, FormatStringIsBoundedAndAlwaysTerminated) {
    wchar_t wide[5] = L"????";
    EXPECT_EQ(FormatStringW(wide, 5, L"%d", 123456), 4);
    EXPECT_STREQ(wide, L"1234");
    EXPECT_EQ(FormatStringW(wide, 0, L"%d", 1), 0);
    EXPECT_STREQ(wide, L"1234");
    char narrow[4];
    EXPECT_EQ(FormatStringA(narrow, 4, "%s", "abcdef"), 3);
    EXPECT_STREQ(narrow, "abc");
    EXPECT_EQ(FormatStringA(narrow, 4, "%d", 5), 1);
    EXPECT_STREQ(narrow, "5");
}
