#pragma once
// Sorting a report-view list by the clicked column header; a second click on the same column
// reverses the order, and the header shows the direction.

#include <windows.h>

#include <vector>

class LWindow;

// Bitmaps of the header arrows where the common controls are older than version 6.
constexpr int kSortUpBitmap = 312;
constexpr int kSortDownBitmap = 313;

class LListSorter {
public:
    LListSorter() = default;
    virtual ~LListSorter() = default;

    // After the rows were sorted and the header marked.
    virtual void OnSorted() {}
    // Order of two rows by the texts of their sort column (item data in m_itemData1/2):
    // natural order (Item 9 before Item 10), case-insensitive, reversed when descending.
    virtual int Compare(const wchar_t* text1, const wchar_t* text2);

    // Keeps the rows' item data for Compare, then compares.
    int CompareWithData(const wchar_t* text1, const wchar_t* text2, LPARAM data1, LPARAM data2);

    HWND List() const { return m_list; }
    LWindow* Owner() const { return m_owner; }
    int SortColumn() const { return m_column; }
    bool IsAscending() const { return m_ascending; }
    void SetSortColumn(int column, bool ascending) {
        m_column = column;
        m_ascending = ascending;
    }

protected:
    friend class LWindow; // AttachListSorter binds the list and its window
    HWND m_list = nullptr;
    LWindow* m_owner = nullptr;
    int m_column = 0;
    bool m_ascending = true;
    LPARAM m_itemData1 = 0;
    LPARAM m_itemData2 = 0;
};

// The order of rows by the sorter's comparison of their sort-column texts: order[i] is the
// index (into texts and data) of the row that goes to position i. A row moves before another
// only when Compare puts it strictly first, so rows that compare equal keep their order, and
// a comparison that never answers 0 (equal numbers) is still safe.
void SortRowOrder(LListSorter& sorter, const std::vector<const wchar_t*>& texts,
                  const std::vector<LPARAM>& data, std::vector<int>& order);

// Sorts the sorter's list by its column and marks the header. The texts are read once and
// ordered in memory; the rows then move in one pass with their cells, item data and states.
void SortListViewByColumn(LListSorter* sorter);

// Marks the sort column and direction in the header and calls OnSorted: for a list whose
// rows were inserted in the sorter's order already.
void ShowListSortState(LListSorter* sorter);
