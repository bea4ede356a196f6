#include "quarn/ui/lists/LListSorter.h"

#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/LWindow.h"

#include <commctrl.h>
#include <shlwapi.h>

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

int CALLBACK CompareRows(LPARAM row1, LPARAM row2, LPARAM sorterData) {
    auto* sorter = reinterpret_cast<LListSorter*>(sorterData);
    wchar_t text1[kTextSize], text2[kTextSize];
    LPARAM data1, data2;
    ReadRow(sorter->List(), int(row1), sorter->SortColumn(), text1, &data1);
    ReadRow(sorter->List(), int(row2), sorter->SortColumn(), text2, &data2);
    return sorter->CompareWithData(text1, text2, data1, data2);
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
    int order = StrCmpLogicalW(text1, text2);
    return m_ascending ? order : -order;
}

int LListSorter::CompareWithData(const wchar_t* text1, const wchar_t* text2, LPARAM data1,
                                 LPARAM data2) {
    m_itemData1 = data1;
    m_itemData2 = data2;
    return Compare(text1, text2);
}

void SortListViewByColumn(LListSorter* sorter) {
    HWND list = sorter->List();
    SendMessageW(list, LVM_SORTITEMSEX, reinterpret_cast<WPARAM>(sorter),
                 reinterpret_cast<LPARAM>(CompareRows));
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
