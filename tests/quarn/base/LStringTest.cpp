#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/WideText.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(LString, CopiesMovesAndNullSources) {
    LString source(L"text");
    EXPECT_EQ(source.Capacity(), 5u);
    LString target(L"old");
    LString::MoveTo(source, target);
    EXPECT_STREQ(target.Text(), L"text");
    EXPECT_EQ(source.Buffer(), nullptr);
    EXPECT_EQ(source.Length(), 0u);

    LString empty;
    LString copy;
    copy.InitCopy(empty);
    EXPECT_EQ(copy.Buffer(), nullptr);
    target.AssignString(empty);
    EXPECT_EQ(target.Buffer(), nullptr);
    EXPECT_EQ(target.Capacity(), 0u);
    target.AppendString(empty);
    EXPECT_EQ(target.Buffer(), nullptr);
}

TEST(LString, AppendsToItsOwnText) {
    LString s(L"ab");
    s.Append(s.Text());
    s.Append(s.Text() + 1, 2);
    EXPECT_STREQ(s.Text(), L"ababba");
    s.Assign(s.Text() + 2);
    EXPECT_STREQ(s.Text(), L"abba");
}

TEST(LString, ReserveNeverShrinksAndKeepsTheText) {
    LString s(L"keep");
    s.Reserve(100);
    EXPECT_EQ(s.Capacity(), 100u);
    s.Reserve(10);
    EXPECT_EQ(s.Capacity(), 100u);
    EXPECT_STREQ(s.Text(), L"keep");
    LString room;
    room.InitWithCapacity(20);
    EXPECT_TRUE(room.IsEmpty());
    EXPECT_GE(room.Capacity(), 21u);
}

TEST(LString, PutCharGrowsFourfoldAndTerminateEndsTheRun) {
    LString s;
    s.InitWithCapacity(3);
    size_t start = s.Capacity();
    for (wchar_t c : {L'a', L'b', L'c', L'd', L'e'})
        s.PutChar(c);
    EXPECT_EQ(s.Capacity(), start * 4);
    s.Terminate();
    EXPECT_STREQ(s.Text(), L"abcde");
}

TEST(LByteBuffer, AppendByteGrowsFourfoldAndReserveTerminates) {
    LByteBuffer b;
    b.StartAppend();
    for (int i = 0; i < 261; ++i)
        b.AppendByte('x');
    EXPECT_EQ(b.Capacity(), 1040u);
    b.Reserve(2000);
    EXPECT_EQ(b.Data()[261], 0);
    b.Reserve(100);
    EXPECT_EQ(b.Capacity(), 2000u);
    b.StartAppend();
    EXPECT_EQ(b.Length(), 0u);
    EXPECT_EQ(b.Capacity(), 2000u);
}

TEST(LByteBuffer, CopyAndDetachOwnTheirBlocks) {
    LByteBuffer b;
    b.AppendText("payload");
    LByteBuffer copy(b);
    b.SetFormat("%s", "changed");
    EXPECT_STREQ(copy.Text(), "payload");
    uint8_t* block = copy.Detach();
    EXPECT_STREQ(reinterpret_cast<char*>(block), "payload");
    delete[] block;
    EXPECT_EQ(copy.Data(), nullptr);
    EXPECT_STREQ(copy.Text(), "");
}

TEST(LStringList, ClearKeepsTheBlockAndEntriesStartEmpty) {
    LStringList list;
    for (int i = 0; i < 300; ++i)
        list.Add(L"item");
    size_t capacity = list.Capacity();
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Items()[0], nullptr);
    EXPECT_EQ(list.Capacity(), capacity);
    wchar_t* entry = list.AddEntry(10);
    EXPECT_STREQ(entry, L"");
    std::wstring longText(400, L'w');
    list.Add(longText.c_str());
    EXPECT_EQ(wcslen(list.Item(1)), 259u);
}
