#include "quarn/base/WideText.h"

#include <gtest/gtest.h>

TEST(WideText, TrimOneSideOnly) {
    wchar_t leading[] = L"  a b  ";
    EXPECT_EQ(TrimLeadingSpaces(leading), 5u);
    EXPECT_STREQ(leading, L"a b  ");
    wchar_t trailing[] = L"  a b  ";
    EXPECT_EQ(TrimTrailingSpaces(trailing), 5u);
    EXPECT_STREQ(trailing, L"  a b");
    wchar_t blank[] = L"   ";
    EXPECT_EQ(TrimSpaces(blank), 0u);
    EXPECT_STREQ(blank, L"");
}

TEST(WideText, CursorSkipsBlanksAndPastACharacter) {
    LTextCursor cursor(L" \t\r\nvalue;rest");
    cursor.SkipBlanks();
    EXPECT_STREQ(cursor.current, L"value;rest");
    cursor.SkipPast(L';');
    EXPECT_STREQ(cursor.current, L"rest");
    cursor.SkipPast(L';');
    EXPECT_STREQ(cursor.current, L"");
}

TEST(WideText, CompareByCodeUnits) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int order;
    } cases[] = {
        {L"B", L"a", -1},    {L"a", L"B", 1},     {L"abc", L"abc", 0},
        {L"ab", L"abc", -1}, {L"z", L"\xE9", -1}, {L"\xD83D\xDE00", L"\xFF00", -1},
        {nullptr, L"", 0},   {nullptr, L"a", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareWide(c.a, c.b), c.order);
    EXPECT_EQ(CompareWideN(L"abcX", L"abcY", 3), 0);
    EXPECT_EQ(CompareWideN(L"abcX", L"abcY", 4), -1);
}

TEST(WideText, ContainsCharAndPlainCopies) {
    EXPECT_TRUE(ContainsChar(L"a=b", L'='));
    EXPECT_FALSE(ContainsChar(L"ab", L'='));
    EXPECT_FALSE(ContainsChar(L"ab", 0));
    EXPECT_FALSE(ContainsChar(nullptr, L'a'));
    wchar_t out[32];
    EXPECT_EQ(FormatWide(out, L"%s-%d", L"n", 5), 3);
    EXPECT_STREQ(out, L"n-5");
    CopyWide(out, nullptr);
    EXPECT_STREQ(out, L"");
    CopyWide(out, L"copy");
    EXPECT_STREQ(out, L"copy");
}
