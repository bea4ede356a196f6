// The record lists' sort order: numeric columns by the digits of their cells, other columns
// without regard to case, both reversed when descending.

#include "crm/views/RecordListSorter.h"

#include <gtest/gtest.h>

TEST(RecordListSorter, ReadsTheDigitsOfACellAsOneNumber) {
    const struct {
        const wchar_t* text;
        long long number;
    } cases[] = {
        {L"2030-01-02 09:00:00", 20300102090000LL},
        {L"01:30", 130},
        {L"  -12", -12},
        {L"+7", 7},
        {L"10", 10},
        {L"", 0},
        {L"none", 0},
        {L"a1b2", 12},
        {L"99999999999999999999999", 999999999999999999LL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadSortNumber(c.text), c.number) << static_cast<const void*>(c.text);
}

TEST(RecordListSorter, NumericColumnsCompareAsNumbersAndOthersIgnoreCase) {
    RecordListSorter sorter(0);
    AddListSorterColumn(sorter, 4);
    AddListSorterColumn(sorter, 4);
    EXPECT_TRUE(sorter.IsNumericColumn(4));
    EXPECT_FALSE(sorter.IsNumericColumn(3));
    sorter.SetSortColumn(4, true);
    EXPECT_LT(sorter.Compare(L"7", L"10"), 0);
    EXPECT_GT(sorter.Compare(L"2031-01-01 00:00:00", L"2030-12-31 23:59:59"), 0);
    sorter.SetSortColumn(4, false);
    EXPECT_GT(sorter.Compare(L"7", L"10"), 0);
    sorter.SetSortColumn(3, true);
    // Text columns compare as text: "10" before "7".
    EXPECT_LT(sorter.Compare(L"10", L"7"), 0);
    EXPECT_EQ(sorter.Compare(L"Acme", L"ACME"), 0);
    EXPECT_LT(sorter.Compare(L"acme", L"Globex"), 0);
    sorter.SetSortColumn(3, false);
    EXPECT_GT(sorter.Compare(L"acme", L"Globex"), 0);
}
