#include "quarn/base/LByteBuffer.h"
#include "quarn/base/TextScan.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextScan, ReadTokenUntilSkipsTheDelimiterRun) {
    const wchar_t* cursor = L"alpha, beta;gamma";
    wchar_t token[260];
    ReadTokenUntil(cursor, L", ;", token);
    EXPECT_STREQ(token, L"alpha");
    EXPECT_STREQ(cursor, L"beta;gamma");
    ReadTokenUntil(cursor, L", ;", token);
    EXPECT_STREQ(token, L"beta");
    ReadTokenUntil(cursor, L", ;", token);
    EXPECT_STREQ(token, L"gamma");
    EXPECT_STREQ(cursor, L"");
}

TEST(TextScan, TokensKeepAtMost259Characters) {
    std::wstring longToken(300, L'k');
    wchar_t out[260];
    EXPECT_EQ(CopyToken((longToken + L" next").c_str(), out), 300u);
    EXPECT_EQ(wcslen(out), 259u);
    const wchar_t* cursor = L"first \t second";
    ReadTokenAndSkipSpace(cursor, out);
    EXPECT_STREQ(out, L"first");
    EXPECT_STREQ(cursor, L"second");
}

TEST(TextScan, LineAndCharacterCopies) {
    wchar_t out[260];
    EXPECT_EQ(CopyLineText(L"first line\r\nsecond", out), 10u);
    EXPECT_STREQ(out, L"first line");
    EXPECT_EQ(CopyUpToChar(L"key=value", L'=', out), 3u);
    EXPECT_STREQ(out, L"key");
    EXPECT_EQ(CopyUpToChar(L"novalue", L'=', out), 7u);

    const wchar_t* cursor = L"a:b:c";
    ReadUntilChar(cursor, L':', out);
    EXPECT_STREQ(out, L"a");
    EXPECT_STREQ(cursor, L"b:c");
    cursor = L"last";
    ReadUntilChar(cursor, L':', out);
    EXPECT_STREQ(out, L"last");
    EXPECT_STREQ(cursor, L"");
}

TEST(TextScan, SkipPastTextMovesToTheEndWhenAbsent) {
    const wchar_t* cursor = L"Content-Length: 12";
    EXPECT_TRUE(SkipPastText(cursor, L"Length: "));
    EXPECT_STREQ(cursor, L"12");
    EXPECT_FALSE(SkipPastText(cursor, L"zzz"));
    EXPECT_STREQ(cursor, L"");
}

TEST(TextScan, CountCharsInSetCountsEveryOccurrence) {
    EXPECT_EQ(CountCharsInSet(L"+1 (555) 010-2000", L"0123456789"), 11u);
    EXPECT_EQ(CountCharsInSet(L"a@b@c", L"@"), 2u);
    EXPECT_EQ(CountCharsInSet(L"", L"@"), 0u);
}

TEST(TextScan, ExtractTagTextReadsUpToTheNextTag) {
    char out[260];
    EXPECT_TRUE(ExtractTagText("<v><version>2.4.1</version>", "<version>", out));
    EXPECT_STREQ(out, "2.4.1");
    EXPECT_FALSE(ExtractTagText("<v></v>", "<version>", out));
    EXPECT_STREQ(out, "");
}

TEST(TextScan, DisableControlScript) {
    LByteBuffer b;
    b.AppendText("old");
    SetDisableControlScript(b);
    EXPECT_STREQ(b.Text(), "disableControlOnCheck()");
}
