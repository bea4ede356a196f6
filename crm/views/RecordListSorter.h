#pragma once
// The sort state of a record list whose columns may hold numbers written with separators:
// start times "YYYY-MM-DD HH:MM:SS", durations "HH:MM", priorities. A numeric column compares
// the digits of its cells as one number; every other column compares without regard to case.

#include "quarn/ui/lists/LListSorter.h"

#include <vector>

class RecordListSorter : public LListSorter {
public:
    // Starts on that column, ascending.
    explicit RecordListSorter(int sortColumn);

    int Compare(const wchar_t* text1, const wchar_t* text2) override;
    bool IsNumericColumn(int column) const;

private:
    friend void AddListSorterColumn(RecordListSorter& sorter, int column);
    std::vector<int> m_numericColumns;
};

// Makes a column numeric.
void AddListSorterColumn(RecordListSorter& sorter, int column);

// The number a numeric column reads from a cell: leading blanks skipped, an optional sign,
// then every decimal digit anywhere in the text appended (all else ignored). Stops adding
// digits before the value would overflow.
long long ReadSortNumber(const wchar_t* text);
