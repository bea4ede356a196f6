#pragma once
// Sortable list tables of the web pages and the tab bar of the list page. A table sorts on the
// server by the request's "iCol" and "bAsc" and carries each cell's sort key as data-order,
// so the browser's table.js can sort it again.

#include "quarn/base/LString.h"

#include <cstddef>

struct WebRequest;

enum ListAlign { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2, kAlignCenteredHeader = 3 };

struct LListColumn {
    LString title;
    int widthPercent; // 0: hidden
    int align;
    bool sortable;
    LString tooltip;
};

class LListRow {
public:
    explicit LListRow(int group = 0) : m_group(group) {}
    ~LListRow();
    LListRow(const LListRow&) = delete;
    LListRow& operator=(const LListRow&) = delete;

    // The formatted HTML (with %H and %U), which is also the sort key.
    void AddCell(const wchar_t* format, ...);
    void AddCellWithKey(const wchar_t* key, const wchar_t* format, ...);
    // The text HTML-escaped.
    void AddTextCell(const wchar_t* text);
    // Sorts as a number ("%10u" of number + 2,147,483,647).
    void AddNumberCell(int number, const wchar_t* html);
    // "<a href=...><img src=... title=... alt=...></a>" of url, the id (percent-encoded by
    // the caller) and the image.
    void AddIconLink(const wchar_t* url, const wchar_t* image, const wchar_t* tooltip);

    struct Cell {
        Cell* next;
        LString html;
        LString key; // at most 63 characters
    };
    const Cell* Cells() const { return m_cells; }
    size_t CellCount() const { return m_count; }
    int Group() const { return m_group; }
    const Cell* CellAt(size_t index) const;

    LListRow* next = nullptr;

private:
    void Append(const wchar_t* key, LString& html);

    Cell* m_cells = nullptr;
    Cell* m_last = nullptr;
    size_t m_count = 0;
    int m_group;
};

class LListTable {
public:
    LListTable() = default;
    ~LListTable();
    LListTable(const LListTable&) = delete;
    LListTable& operator=(const LListTable&) = delete;

    void AddColumn(const wchar_t* title, int widthPercent, int align, bool sortable,
                   const wchar_t* tooltip = L"");
    // Takes the row: appended, or inserted in order when the table keeps itself sorted.
    void AddRow(LListRow* row);
    // Sort column from "iCol" (default 0), ascending from "bAsc" (default 1); sorted on the
    // server at output.
    void FromRequest(const WebRequest& request);
    void SetSort(int column, bool ascending);
    void SetKeepSorted(bool on) { m_keepSorted = on; }

    size_t ColumnCount() const { return m_columnCount; }
    const LListColumn& Column(size_t i) const { return m_columns[i]; }
    size_t ShownColumnCount() const;
    LListRow* Rows() const { return m_rows; }
    size_t RowCount() const;
    int SortColumn() const { return m_sortColumn; }
    bool Ascending() const { return m_ascending; }
    bool SortedOnServer() const { return m_sortedOnServer; }
    bool KeepSorted() const { return m_keepSorted; }
    // Sorts the collected rows (stable): by group, then by the sort column's keys ignoring
    // case, reversed when descending.
    void Sort();
    // a sorts before b.
    bool RowBefore(const LListRow& a, const LListRow& b) const;

private:
    static constexpr size_t kMaxColumns = 32;
    LListColumn m_columns[kMaxColumns];
    size_t m_columnCount = 0;
    LListRow* m_rows = nullptr;
    LListRow* m_lastRow = nullptr; // appending stays cheap for long lists
    int m_sortColumn = 0;
    bool m_ascending = true;
    bool m_sortedOnServer = false;
    bool m_keepSorted = false;
};

// The table's HTML: header cells, the rows (or the no-items row) and the data-order keys.
void WriteListTable(WebRequest& request, LListTable& table);

struct WebTab {
    const wchar_t* url;
    const wchar_t* text;
};
struct WebSubLink {
    const wchar_t* url;
    const wchar_t* text;
};
// The tab bar: tabs with the active one marked, then the sub-link row (or an empty one).
void WriteTabBar(WebRequest& request, const WebTab* tabs, size_t count, size_t active,
                 const WebSubLink* subLinks, size_t subLinkCount);
