// List-view add-ons kept in the list's window properties: column set-up and fitting, saved
// widths, hidden columns, per-row text colours and the alternating row background.

#include "quarn/base/TextConvert.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/LThemeApi.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/ControlAddons.h"
#include "quarn/ui/WindowPropertyMirror.h"
#include "quarn/ui/lists/LListColumnChange.h"

#include <stdarg.h>
#include <stdio.h>
#include <wchar.h>

namespace {

const int kMaxColumns = 32;

int ColumnCount(HWND list) {
    HWND header = ListView_GetHeader(list);
    return header ? Header_GetItemCount(header) : 0;
}

unsigned HiddenMask(HWND list) {
    return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(GetPropW(list, L"HideCols")));
}

// Through the header item, as LVM_SETCOLUMN does: LVM_SETCOLUMNWIDTH would size the plain
// list's column while a column change shows the list as one.
void SetColumnWidth(HWND list, int column, int width) {
    LVCOLUMNW info = {};
    info.mask = LVCF_WIDTH;
    info.cx = width;
    ListView_SetColumn(list, column, &info);
}

bool IsHiddenColumn(HWND list, int column) {
    return column >= 0 && column < kMaxColumns && (HiddenMask(list) & (1u << column));
}

LRESULT CALLBACK HiddenColumnProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetMirroredProp(list, L"OldWndProc"));
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHEADERW*>(lParam);
        switch (header->hdr.code) {
        case HDN_BEGINTRACKA:
        case HDN_BEGINTRACKW:
        case HDN_DIVIDERDBLCLICKA:
        case HDN_DIVIDERDBLCLICKW:
            // A hidden column stays hidden: no dragging or double-clicking its divider open.
            if (header->hdr.hwndFrom == ListView_GetHeader(list) &&
                IsHiddenColumn(list, header->iItem))
                return TRUE;
            break;
        default:
            break;
        }
    } else if (message == WM_DESTROY) {
        wchar_t name[16];
        for (int column = 0; column < kMaxColumns; ++column) {
            FormatStringW(name, 16, L"cw%d", column);
            RemovePropW(list, name);
        }
        RemovePropW(list, L"HideCols");
        RemoveMirroredProp(list, L"OldWndProc");
        RemovePropW(list, L"HiddenOldWndProc");
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return CallWindowProcW(previous, list, message, wParam, lParam);
}

// Three decimal numbers "r.g.b" of 0 to 255; false for anything else.
bool ParseRowColor(const wchar_t* text, COLORREF* color) {
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        if (*text < L'0' || *text > L'9')
            return false;
        int value = 0;
        for (int digits = 0; *text >= L'0' && *text <= L'9'; ++text, ++digits) {
            value = value * 10 + (*text - L'0');
            if (digits >= 3 || value > 255)
                return false;
        }
        parts[i] = value;
        if (i < 2 && *text++ != L'.')
            return false;
    }
    if (*text)
        return false;
    *color = RGB(parts[0], parts[1], parts[2]);
    return true;
}

INT_PTR RowColorsHook(LWindow*, WPARAM, LPARAM lParam, LMessageHook* hook) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    if (draw->nmcd.hdr.hwndFrom != reinterpret_cast<HWND>(hook->argument) ||
        draw->nmcd.hdr.code != static_cast<UINT>(NM_CUSTOMDRAW))
        return 0;
    return PaintListRowColors(draw, static_cast<COLORREF>(hook->value));
}

} // namespace

LRESULT PaintListRowColors(NMLVCUSTOMDRAW* draw, COLORREF evenRowColor) {
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        int row = static_cast<int>(draw->nmcd.dwItemSpec);
        if (row % 2 == 0)
            draw->clrTextBk = evenRowColor;
        HWND list = draw->nmcd.hdr.hwndFrom;
        HANDLE column = GetPropW(list, L"TextColorCol");
        if (column) {
            wchar_t text[32] = L"";
            ListView_GetItemText(list, row, static_cast<int>(reinterpret_cast<INT_PTR>(column)),
                                 text, 32);
            COLORREF color;
            if (text[0] && ParseRowColor(text, &color))
                draw->clrText = color;
        }
        return CDRF_NEWFONT;
    }
    default:
        return 0;
    }
}

void LWindow::InitListView(int id) {
    HWND list = Item(id);
    ListView_SetExtendedListViewStyleEx(
        list, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
        LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    SetExplorerTheme(list);
    if (IsWindowsXP())
        AddRepaintOnScroll(list);
}

void LWindow::SetupListColumns(const LListColumn* columns, int listId) {
    HWND list = Item(listId);
    LListColumnChange change(list);
    int count = 0;
    for (; columns[count].title; ++count) {
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(columns[count].title);
        column.fmt = columns[count].format;
        column.iSubItem = count;
        column.cx = 0;
        ListView_InsertColumn(list, count, &column);
    }
    SetPropW(list, L"Total", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(count)));
    ListView_SetExtendedListViewStyleEx(list, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    ApplyListTheme(list);
    FitListColumns(columns, list);
}

void LWindow::SetupListColumnsSaved(const LListColumn* columns, int listId,
                                    const wchar_t* section) {
    HWND list = Item(listId);
    LListColumnChange change(list);
    SetupListColumns(columns, listId);
    wchar_t name[16];
    for (int n = 1; columns[n - 1].title; ++n) {
        FormatStringW(name, 16, L"Col%d", n);
        int width = ReadUserSettingInt(section, name, -1);
        if (width != -1)
            SetColumnWidth(list, n - 1, width);
    }
}

void LWindow::SaveListColumnWidths(int listId, const wchar_t* section) {
    HWND list = Item(listId);
    int count = ColumnCount(list);
    wchar_t name[16];
    for (int column = 0; column < count && column < kMaxColumns; ++column) {
        int width = ListView_GetColumnWidth(list, column);
        if (width < 1)
            continue;
        FormatStringW(name, 16, L"Col%d", column + 1);
        WriteUserSettingInt(section, name, width);
    }
}

void LWindow::FitListColumns(const LListColumn* columns, HWND list) {
    const int unit = DluToPixelsX(4);
    int fixedTotal = 0, stretchTotal = 0;
    for (int i = 0; columns[i].title; ++i) {
        if (IsHiddenColumn(list, i))
            continue;
        int w = columns[i].widthChars ? columns[i].widthChars + 2 : 0;
        fixedTotal += w * unit;
        if (columns[i].stretch)
            stretchTotal += w;
    }
    RECT client;
    GetClientRect(list, &client);
    LListColumnChange change(list);
    int free = client.right - fixedTotal;
    if (free < 0)
        free = 0;
    for (int i = 0; columns[i].title; ++i) {
        if (IsHiddenColumn(list, i))
            continue;
        int w = columns[i].widthChars ? columns[i].widthChars + 2 : 0;
        int width = w * unit;
        // Each stretch column takes its share of what is left, so the last takes the rest.
        if (columns[i].stretch && stretchTotal > 0) {
            int share = w * free / stretchTotal;
            stretchTotal -= w;
            free -= share;
            width += share - 1;
        }
        SetColumnWidth(list, i, width);
    }
}

void LWindow::MoveListAndFitColumns(int listId, const LListColumn* columns, int x, int y, int width,
                                    int height) {
    HWND list = Item(listId);
    MoveChildWindow(list, x, y, width, height);
    FitListColumns(columns, list);
}

int LWindow::AddListRow(int listId, const wchar_t* first, ...) {
    HWND list = Item(listId);
    int index = ListView_GetItemCount(list);
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    item.iItem = index;
    item.pszText = const_cast<wchar_t*>(first ? first : L"");
    item.lParam = index;
    int row = ListView_InsertItem(list, &item);
    if (row < 0)
        return row;
    va_list texts;
    va_start(texts, first);
    for (int column = 1;; ++column) {
        const wchar_t* text = va_arg(texts, const wchar_t*);
        if (!text)
            break;
        ListView_SetItemText(list, row, column, const_cast<wchar_t*>(text));
    }
    va_end(texts);
    return row;
}

void LWindow::SetListColumnWidth(int width, int listId, int column) {
    ListView_SetColumnWidth(Item(listId), column, width);
}

void LWindow::SelectListRow(int listId, int row) {
    HWND list = Item(listId);
    const UINT both = LVIS_SELECTED | LVIS_FOCUSED;
    ListView_SetItemState(list, -1, 0, both);
    if (row >= 0)
        ListView_SetItemState(list, row, both, both);
}

int LWindow::FindListRowByText(const wchar_t* text, int listId) const {
    HWND list = Item(listId);
    wchar_t wanted[260];
    CopyStringW(text, wanted, 260);
    CharLowerW(wanted);
    int count = ListView_GetItemCount(list);
    wchar_t cell[260];
    for (int row = 0; row < count; ++row) {
        ListView_GetItemText(list, row, 0, cell, 260);
        CharLowerW(cell);
        if (wcsstr(cell, wanted))
            return row;
    }
    return -1;
}

void LWindow::SetListSmallIcons(const int* iconIds, int listId) {
    int count = 0;
    while (iconIds[count])
        ++count;
    HIMAGELIST images =
        ImageList_Create(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                         ILC_COLOR32 | ILC_MASK, count, count);
    for (int i = 0; i < count; ++i) {
        auto icon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconIds[i]), IMAGE_ICON,
                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        if (icon) {
            ImageList_AddIcon(images, icon);
            DestroyIcon(icon);
        }
    }
    HIMAGELIST old = ListView_SetImageList(Item(listId), images, LVSIL_SMALL);
    if (old && old != images)
        ImageList_Destroy(old);
}

void LWindow::HideListColumn(int listId, int column) {
    HWND list = Item(listId);
    column %= kMaxColumns;
    unsigned mask = HiddenMask(list);
    unsigned newMask = mask | (1u << column);
    if (newMask == mask)
        return;
    SetPropW(list, L"HideCols", reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(newMask)));
    HANDLE previous = GetMirroredProp(list, L"OldWndProc");
    if (previous) {
        SetPropW(list, L"HiddenOldWndProc", previous);
    } else {
        previous = reinterpret_cast<HANDLE>(GetWindowLongPtrW(list, GWLP_WNDPROC));
        SetMirroredProp(list, L"OldWndProc", previous);
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HiddenColumnProc));
    }

    // Hidden columns first, so their zero width sits at the left where no one can grab it.
    int order[kMaxColumns];
    int n = 0;
    for (int i = 0; i < kMaxColumns; ++i)
        if (newMask & (1u << i))
            order[n++] = i;
    for (int i = 0; i < kMaxColumns; ++i)
        if (!(newMask & (1u << i)))
            order[n++] = i;
    for (int count = 0; count < kMaxColumns; ++count) {
        // Only the count that equals the number of columns is accepted.
        if (count > 0 && ColumnCount(list) == count) {
            int valid[kMaxColumns], m = 0;
            for (int i = 0; i < kMaxColumns && m < count; ++i)
                if (order[i] < count)
                    valid[m++] = order[i];
            if (ListView_SetColumnOrderArray(list, count, valid))
                break;
        }
    }

    int width = ListView_GetColumnWidth(list, column);
    if (width != 0) {
        wchar_t name[16];
        FormatStringW(name, 16, L"cw%d", column);
        SetPropW(list, name, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(width)));
    }
    ListView_SetColumnWidth(list, column, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void LWindow::SetListRowTextColor(int listId, int row, COLORREF color) {
    HWND list = Item(listId);
    // The colour column comes after at least the list's own first column, so 0 means none.
    auto stored = reinterpret_cast<INT_PTR>(GetPropW(list, L"TextColorCol"));
    if (!stored) {
        int total = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(list, L"Total")));
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(L"");
        column.iSubItem = total;
        ListView_InsertColumn(list, total, &column);
        HideListColumn(listId, total);
        SetPropW(list, L"Total", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(total + 1)));
        stored = total;
        SetPropW(list, L"TextColorCol", reinterpret_cast<HANDLE>(stored));
    }
    wchar_t text[16];
    FormatStringW(text, 16, L"%d.%d.%d", GetRValue(color), GetGValue(color), GetBValue(color));
    ListView_SetItemText(list, row, static_cast<int>(stored), text);
}

void LWindow::BindListRowColors(int listId, COLORREF evenRowColor) {
    AddMessageHookWithValue(WM_NOTIFY, RowColorsHook, reinterpret_cast<LPARAM>(Item(listId)),
                            evenRowColor);
}
