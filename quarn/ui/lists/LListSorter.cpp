#include "quarn/ui/lists/LListSorter.h"

#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/LWindow.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <algorithm>
#include <numeric>

namespace {

const int kTextSize = 260;

void ReadRow(HWND list, int row, int column, wchar_t* text, LPARAM* data) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = kTextSize;
    text[0] = 0;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // Item data belongs to the row, not the column: read it from column 0.
    if (column != 0) {
        LVITEMW first = {};
        first.mask = LVIF_PARAM;
        first.iItem = row;
        SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&first));
        item.lParam = first.lParam;
    }
    *data = item.lParam;
}

// StrCmpLogicalW without the words both texts start with: most of the time of a sort went into
// comparing the same first words ("Account ", "The ") character by character through the
// locale. Up to a blank, the same characters compare equal, and a blank ends any number or
// letter sequence, so the rest compares as the whole did.
int CompareNaturalOrder(const wchar_t* text1, const wchar_t* text2) {
    size_t same = 0, afterBlank = 0;
    while (text1[same] && text1[same] == text2[same]) {
        if (text1[same] == L' ')
            afterBlank = same + 1;
        ++same;
    }
    if (!text1[same] && !text2[same])
        return 0;
    return StrCmpLogicalW(text1 + afterBlank, text2 + afterBlank);
}

void SetItemData(HWND list, int row, LPARAM data) {
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = data;
    SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

int CALLBACK CompareRanks(LPARAM index1, LPARAM index2, LPARAM ranks) {
    const auto& rank = *reinterpret_cast<const std::vector<int>*>(ranks);
    return rank[size_t(index1)] - rank[size_t(index2)];
}

// Puts the rows into the order. LVM_SORTITEMS moves whole rows (cells, item data, selection
// and focus) but shows its comparison only the item data, which need not be unique: each row
// carries its old index while it moves, then gets its own data back.
void MoveRows(HWND list, const std::vector<int>& order, const std::vector<LPARAM>& data) {
    const int count = int(order.size());
    std::vector<int> rank(order.size());
    bool inOrder = true;
    for (int position = 0; position < count; ++position) {
        rank[size_t(order[size_t(position)])] = position;
        inOrder = inOrder && order[size_t(position)] == position;
    }
    if (inOrder)
        return;
    for (int row = 0; row < count; ++row)
        SetItemData(list, row, row);
    SendMessageW(list, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&rank),
                 reinterpret_cast<LPARAM>(CompareRanks));
    for (int position = 0; position < count; ++position)
        SetItemData(list, position, data[size_t(order[size_t(position)])]);
}

INT_PTR ColumnClickHook(LWindow*, WPARAM, LPARAM lParam, LMessageHook* hook) {
    auto* click = reinterpret_cast<NMLISTVIEW*>(lParam);
    auto* sorter = static_cast<LListSorter*>(hook->object);
    if (click->hdr.code != UINT(LVN_COLUMNCLICK) || click->hdr.hwndFrom != sorter->List())
        return 0;
    if (click->iSubItem == sorter->SortColumn())
        sorter->SetSortColumn(click->iSubItem, !sorter->IsAscending());
    else
        sorter->SetSortColumn(click->iSubItem, sorter->IsAscending());
    SortListViewByColumn(sorter);
    return 1;
}

} // namespace

int LListSorter::Compare(const wchar_t* text1, const wchar_t* text2) {
    int order = CompareNaturalOrder(text1, text2);
    return m_ascending ? order : -order;
}

int LListSorter::CompareWithData(const wchar_t* text1, const wchar_t* text2, LPARAM data1,
                                 LPARAM data2) {
    m_itemData1 = data1;
    m_itemData2 = data2;
    return Compare(text1, text2);
}

void SortRowOrder(LListSorter& sorter, const std::vector<const wchar_t*>& texts,
                  const std::vector<LPARAM>& data, std::vector<int>& order) {
    order.resize(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return sorter.CompareWithData(texts[size_t(a)], texts[size_t(b)], data[size_t(a)],
                                      data[size_t(b)]) < 0;
    });
}

void SortListViewByColumn(LListSorter* sorter) {
    HWND list = sorter->List();
    const int count = ListView_GetItemCount(list);
    if (count > 1) {
        std::vector<wchar_t> pool(static_cast<size_t>(count) * kTextSize);
        std::vector<const wchar_t*> texts(static_cast<size_t>(count));
        std::vector<LPARAM> data(static_cast<size_t>(count));
        for (int row = 0; row < count; ++row) {
            wchar_t* text = &pool[size_t(row) * kTextSize];
            ReadRow(list, row, sorter->SortColumn(), text, &data[size_t(row)]);
            texts[size_t(row)] = text;
        }
        std::vector<int> order;
        SortRowOrder(*sorter, texts, data, order);
        MoveRows(list, order, data);
    }
    ShowListSortState(sorter);
}

void ShowListSortState(LListSorter* sorter) {
    HWND list = sorter->List();
    HWND header = ListView_GetHeader(list);
    bool marked = !(GetWindowLongW(list, GWL_STYLE) & LVS_NOSORTHEADER);
    bool modern = UsesCommonControls6();
    int count = header ? Header_GetItemCount(header) : 0;
    for (int i = 0; i < count; ++i) {
        HDITEMW item = {};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, i, &item);
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN | HDF_BITMAP | HDF_BITMAP_ON_RIGHT);
        if (marked && i == sorter->SortColumn()) {
            if (modern) {
                item.fmt |= sorter->IsAscending() ? HDF_SORTUP : HDF_SORTDOWN;
            } else {
                item.mask |= HDI_BITMAP;
                item.fmt |= HDF_BITMAP | HDF_BITMAP_ON_RIGHT;
                item.hbm = static_cast<HBITMAP>(LoadImageW(
                    GetModuleHandleW(nullptr),
                    MAKEINTRESOURCEW(sorter->IsAscending() ? kSortUpBitmap : kSortDownBitmap),
                    IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS | LR_SHARED));
            }
        }
        Header_SetItem(header, i, &item);
    }
    sorter->OnSorted();
}

void LWindow::AttachListSorter(LListSorter* sorter, int listId) {
    sorter->m_list = Item(listId);
    sorter->m_owner = this;
    AddMessageHook(WM_NOTIFY, ColumnClickHook, listId, 0, sorter);
}
