#pragma once
// The rows of a report-view list gathered in memory before they are shown: sorted there with
// the list's sorter and then inserted in that order in one pass, instead of one insert per
// record followed by a sort of the control (which reads the texts back row by row).
//
//     LListRows rows(2);
//     for (...) rows.Add({name, id});
//     int shownRow = rows.ShowSorted(sorter, shownIndex);

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

class LListSorter;

class LListRows {
public:
    // Each row has this many cells (the list's columns, the hidden id column included).
    explicit LListRows(int columns);

    // Appends a row of up to the column count of texts (null or missing cells are empty);
    // answers its index, which stays the row's index through Sort.
    int Add(std::initializer_list<const wchar_t*> cells);
    int Count() const { return int(m_order.size()); }
    // A cell of the row at a position of the current order.
    const wchar_t* Cell(int position, int column) const;

    // Orders the rows by the sorter's column and comparison, as SortListViewByColumn orders
    // a list; each row's item data while comparing is its position in the shown list before
    // sorting, its index here.
    void Sort(LListSorter& sorter);

    // Replaces every row of the list with these, in order (item data: the row's position).
    // Answers the position of the row whose index is shownIndex (-1 for none or not found).
    int Fill(HWND list, int shownIndex = -1) const;

    // Sort, Fill the sorter's list and mark its header (ShowListSortState); answers as Fill.
    int ShowSorted(LListSorter& sorter, int shownIndex = -1);

private:
    int m_columns;
    // The cells of every row one after another, each ended by a zero.
    std::wstring m_texts;
    // Where each cell starts in m_texts: row index * columns + column.
    std::vector<size_t> m_cellStarts;
    std::vector<int> m_order;
};
