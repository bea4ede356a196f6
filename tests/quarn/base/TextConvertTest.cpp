#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextConvert, Utf8RoundTripKeepsSurrogatePairs) {
    const wchar_t* text = L"A\xE9\x20AC\xD83D\xDE00";
    char utf8[32];
    EXPECT_EQ(WideToUtf8(utf8, sizeof utf8, text), 10u);
    EXPECT_STREQ(utf8, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    wchar_t wide[32];
    EXPECT_EQ(Utf8ToWide(32, wide, utf8), 5u);
    EXPECT_STREQ(wide, text);
}

TEST(TextConvert, FixedBuffersNeverCutACharacter) {
    char utf8[4];
    EXPECT_EQ(WideToUtf8(utf8, 4, L"a\x20AC"), 1u);
    EXPECT_STREQ(utf8, "a");
    wchar_t wide[3];
    EXPECT_EQ(Utf8ToWide(3, wide, "a\xF0\x9F\x98\x80"), 1u);
    EXPECT_STREQ(wide, L"a");
    EXPECT_EQ(Utf8ToWide(3, wide, "abcdef"), 2u);
    EXPECT_STREQ(wide, L"ab");
}

TEST(TextConvert, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* utf8;
        const wchar_t* wide;
    } cases[] = {
        {"\xFF", L"\xFFFD"},           {"a\xC3", L"a\xFFFD"},
        {"\xC0\xAF", L"\xFFFD\xFFFD"}, {"\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},
        {"\xE2\x82x", L"\xFFFDx"},     {"\xF4\x90\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"},
    };
    for (const auto& c : cases) {
        wchar_t wide[16];
        Utf8ToWide(16, wide, c.utf8);
        EXPECT_STREQ(wide, c.wide) << "for " << testing::PrintToString(c.utf8);
    }
}

TEST(TextConvert, AssignUtf8EmptiesOnInvalidInput) {
    LString s(L"before");
    EXPECT_TRUE(s.AssignUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80"));
    EXPECT_STREQ(s.Text(), L"caf\xE9 \xD83D\xDE00");
    EXPECT_FALSE(s.AssignUtf8("bad \xC3"));
    EXPECT_TRUE(s.IsEmpty());
    s.Assign(L"x");
    EXPECT_TRUE(s.AssignUtf8(""));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(TextConvert, WideCharToUtf8ConvertsOneUnitOrOnePair) {
    char out[8];
    EXPECT_EQ(WideCharToUtf8(L'\xE9', out), 2);
    EXPECT_STREQ(out, "\xC3\xA9");
    EXPECT_EQ(WideCharToUtf8(wchar_t(0xD83D), out), 3);
    EXPECT_STREQ(out, "\xEF\xBF\xBD");
    EXPECT_EQ(WideCharToUtf8(L"\xD83D\xDE00z", out), 2u);
    EXPECT_STREQ(out, "\xF0\x9F\x98\x80");
    EXPECT_EQ(WideCharToUtf8(L"", out), 0u);
    EXPECT_STREQ(out, "");
}

TEST(TextConvert, ByteBufferUtf8Appenders) {
    LByteBuffer b;
    b.AppendUtf8Char(0x20AC);
    b.AppendUtf8Char(0x1F600);
    b.AppendUtf8Char(0xDC00);
    b.AppendWideAsUtf8(L"\xD83D\xDE00", 1); // half a pair within the count
    b.AppendText("!");
    EXPECT_STREQ(b.Text(), "\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD!");
}

TEST(TextConvert, AnsiConversionsRoundTripAndTerminate) {
    LByteBuffer ansi;
    ansi.AssignAnsi(L"plain text");
    EXPECT_STREQ(ansi.Text(), "plain text");
    EXPECT_EQ(ansi.Length(), 10u);
    ansi.AssignAnsi(L"");
    EXPECT_EQ(ansi.Length(), 0u);

    wchar_t wide[260];
    EXPECT_EQ(AnsiToWide260(wide, "abc"), 3u);
    EXPECT_STREQ(wide, L"abc");
    std::string longText(400, 'x');
    EXPECT_EQ(AnsiToWide260(wide, longText.c_str()), 259u);

    char narrow[4];
    EXPECT_EQ(WideToAnsi(4, narrow, L"abcdef"), 3u);
    EXPECT_STREQ(narrow, "abc");
}

TEST(TextConvert, TemporariesStayInlineForShortTextsAndGrowForLongOnes) {
    LUtf8Temp shortUtf8(L"\xE9t\xE9");
    EXPECT_STREQ(shortUtf8.Text(), "\xC3\xA9t\xC3\xA9");
    std::wstring longWide(1000, L'\x20AC');
    LUtf8Temp longUtf8(longWide.c_str());
    EXPECT_EQ(strlen(longUtf8.Text()), 3000u);
    LString s(L"from string");
    EXPECT_STREQ(longUtf8.FromString(s), "from string");

    std::string longNarrow(5000, 'q');
    LWideTemp wide(longNarrow.c_str());
    EXPECT_EQ(wcslen(wide.Text()), 5000u);
    EXPECT_STREQ(wide.FromUtf8("\xE2\x82\xAC"), L"\x20AC");
    EXPECT_STREQ(wide.FromUtf8(nullptr), L"");
}

TEST(TextConvert, BoundedCopiesTerminateAndCount) {
    wchar_t wide[4];
    EXPECT_EQ(CopyStringW(L"abcdef", wide, 4), 3u);
    EXPECT_STREQ(wide, L"abc");
    EXPECT_EQ(CopyStringW(nullptr, wide, 4), 0u);
    EXPECT_STREQ(wide, L"");
    EXPECT_EQ(CopyStringW(L"x", wide, 0), 0u);
    char narrow[3];
    EXPECT_EQ(CopyStringA("xyz", narrow, 3), 2u);
    EXPECT_STREQ(narrow, "xy");
}
