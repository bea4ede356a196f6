#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/WideText.h"

#include <gtest/gtest.h>

TEST(LString, AppendToNullBufferAllocates) {
    LString s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.Buffer(), nullptr);
    s.Append(L"abc");
    EXPECT_STREQ(s.Text(), L"abc");
    s.AppendChar(L'd');
    EXPECT_EQ(s.Length(), 4u);
    EXPECT_STREQ(s.Text(), L"abcd");
}

TEST(LByteBuffer, AppendGrowsByFourThenDoubles) {
    LByteBuffer b;
    b.StartAppend();
    EXPECT_EQ(b.Capacity(), 260u);
    b.Append("0123456789", 10);
    char block[1000] = {};
    b.Append(block, sizeof block);
    EXPECT_EQ(b.Capacity(), 1040u);
    EXPECT_EQ(b.Length(), 1010u);
}

TEST(LStringList, TheItemPastTheFirstBlockGrowsItTo2048Pointers) {
    LStringList list;
    for (int i = 0; i < 255; ++i)
        list.Add(L"x");
    EXPECT_EQ(list.Capacity() + 1, 256u);
    list.Add(L"y");
    EXPECT_EQ(list.Capacity() + 1, 2048u);
    EXPECT_EQ(list.Count(), 256u);
    EXPECT_STREQ(list.Item(255), L"y");
    EXPECT_EQ(list.Items()[256], nullptr);
}

TEST(WideText, TrimSpacesLeavesTabsAndLineBreaks) {
    wchar_t text[] = L"  \ta b\n  ";
    EXPECT_EQ(TrimSpaces(text), 5u);
    EXPECT_STREQ(text, L"\ta b\n");
}
