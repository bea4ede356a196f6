#include "crm/views/RecordListSorter.h"

#include <wchar.h>

#include <algorithm>

RecordListSorter::RecordListSorter(int sortColumn) {
    SetSortColumn(sortColumn, true);
}

bool RecordListSorter::IsNumericColumn(int column) const {
    return std::find(m_numericColumns.begin(), m_numericColumns.end(), column) !=
           m_numericColumns.end();
}

int RecordListSorter::Compare(const wchar_t* text1, const wchar_t* text2) {
    int order;
    if (IsNumericColumn(m_column)) {
        long long a = ReadSortNumber(text1);
        long long b = ReadSortNumber(text2);
        // Equal numbers are not reported as equal; their order afterwards is not defined.
        order = a < b ? -1 : 1;
    } else {
        order = _wcsicmp(text1, text2);
    }
    return m_ascending ? order : -order;
}

void AddListSorterColumn(RecordListSorter& sorter, int column) {
    if (!sorter.IsNumericColumn(column))
        sorter.m_numericColumns.push_back(column);
}

long long ReadSortNumber(const wchar_t* text) {
    while (*text == L' ' || *text == L'\t')
        ++text;
    bool negative = false;
    if (*text == L'-' || *text == L'+')
        negative = *text++ == L'-';
    long long value = 0;
    for (; *text; ++text) {
        if (*text < L'0' || *text > L'9')
            continue;
        if (value > (0x7fffffffffffffffLL - 9) / 10)
            break;
        value = value * 10 + (*text - L'0');
    }
    return negative ? -value : value;
}
