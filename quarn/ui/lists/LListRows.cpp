#include "quarn/ui/lists/LListRows.h"

#include "quarn/ui/lists/LListRedrawPause.h"
#include "quarn/ui/lists/LListSorter.h"

#include <commctrl.h>

LListRows::LListRows(int columns) : m_columns(columns > 0 ? columns : 1) {}

int LListRows::Add(std::initializer_list<const wchar_t*> cells) {
    int index = Count();
    auto cell = cells.begin();
    for (int column = 0; column < m_columns; ++column) {
        m_cellStarts.push_back(m_texts.size());
        if (cell != cells.end()) {
            if (*cell)
                m_texts += *cell;
            ++cell;
        }
        m_texts += L'\0';
    }
    m_order.push_back(index);
    return index;
}

const wchar_t* LListRows::Cell(int position, int column) const {
    size_t cell = size_t(m_order[size_t(position)]) * size_t(m_columns) + size_t(column);
    return m_texts.c_str() + m_cellStarts[cell];
}

void LListRows::Sort(LListSorter& sorter) {
    const int count = Count();
    const int column =
        sorter.SortColumn() >= 0 && sorter.SortColumn() < m_columns ? sorter.SortColumn() : 0;
    std::vector<const wchar_t*> texts(static_cast<size_t>(count));
    std::vector<LPARAM> data(static_cast<size_t>(count));
    for (int position = 0; position < count; ++position) {
        texts[size_t(position)] = Cell(position, column);
        data[size_t(position)] = position;
    }
    std::vector<int> order;
    SortRowOrder(sorter, texts, data, order);
    std::vector<int> sorted(order.size());
    for (size_t position = 0; position < order.size(); ++position)
        sorted[position] = m_order[size_t(order[position])];
    m_order.swap(sorted);
}

int LListRows::Fill(HWND list, int shownIndex) const {
    LListRedrawPause pause(list);
    ListView_DeleteAllItems(list);
    ListView_SetItemCount(list, Count());
    int shownRow = -1;
    for (int position = 0; position < Count(); ++position) {
        LVITEMW item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = position;
        item.pszText = const_cast<wchar_t*>(Cell(position, 0));
        item.lParam = position;
        int row = int(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        if (row < 0)
            break;
        for (int column = 1; column < m_columns; ++column) {
            LVITEMW cell = {};
            cell.iSubItem = column;
            cell.pszText = const_cast<wchar_t*>(Cell(position, column));
            SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(&cell));
        }
        if (m_order[size_t(position)] == shownIndex)
            shownRow = row;
    }
    return shownRow;
}

int LListRows::ShowSorted(LListSorter& sorter, int shownIndex) {
    Sort(sorter);
    int shownRow = Fill(sorter.List(), shownIndex);
    ShowListSortState(&sorter);
    return shownRow;
}
