#include "crm/related/RelatedListTables.h"

#include "crm/views/ListCellText.h"
#include "quarn/base/DateTimeText.h"
#include "quarn/base/TextConvert.h"

#include <commctrl.h>

#include <cwchar>

const LListColumn kRelatedContactColumns[] = {
    {L"", 2, LVCFMT_LEFT, false},
    {L"First Name", 13, LVCFMT_LEFT, false},
    {L"Last Name", 13, LVCFMT_LEFT, false},
    {L"Description", 15, LVCFMT_LEFT, true},
    {L"Primary Address", 20, LVCFMT_LEFT, false},
    {L"Email", 18, LVCFMT_LEFT, false},
    {L"Home phone", 12, LVCFMT_LEFT, false},
    {L"Mobile", 12, LVCFMT_LEFT, false},
    {L"", 0, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

const LListColumn kRelatedNoteColumns[] = {
    {L"", 2, LVCFMT_LEFT, false},
    {L"Subject", 15, LVCFMT_LEFT, false},
    {L"Description", 20, LVCFMT_LEFT, true},
    {L"Attachment", 25, LVCFMT_LEFT, false},
    {L"", 0, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

const LListColumn kRelatedTodoColumns[] = {
    {L"", 2, LVCFMT_LEFT, false},
    {L"Task", 25, LVCFMT_LEFT, false},
    {L"Description", 25, LVCFMT_LEFT, true},
    {L"Status", 10, LVCFMT_LEFT, false},
    {L"Priority", 10, LVCFMT_LEFT, false},
    {L"", 0, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

const LListColumn kRelatedEventColumns[] = {
    {L"", 2, LVCFMT_LEFT, false},
    {L"Topic", 13, LVCFMT_LEFT, false},
    {L"Description", 15, LVCFMT_LEFT, true},
    {L"Type", 9, LVCFMT_LEFT, false},
    {L"Status", 9, LVCFMT_LEFT, false},
    {L"Owner", 8, LVCFMT_LEFT, false},
    {L"Duration(HH:MM)", 15, LVCFMT_LEFT, false},
    {L"Start(YYYY-MM-DD HH:MM:SS)", 17, LVCFMT_LEFT, false},
    {L"Reminder", 9, LVCFMT_LEFT, false},
    {L"", 0, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

RelatedListKind KindOfTab(int tab) {
    switch (tab) {
    case 0:
        return kRelatedContactsList;
    case 2:
        return kRelatedTodosList;
    case 3:
        return kRelatedEventsList;
    default:
        return kRelatedNotesList;
    }
}

int ActiveRelatedListId(const EntityListWindow& window) {
    return window.RelatedListId(KindOfTab(window.ActiveRelatedTab()));
}

int RelatedColumnCount(RelatedListKind kind) {
    switch (kind) {
    case kRelatedContactsList:
        return kContactColumns;
    case kRelatedTodosList:
        return kTodoColumns;
    case kRelatedEventsList:
        return kEventColumns;
    default:
        return kNoteColumns;
    }
}

void ReadRelatedRowId(const EntityListWindow& window, int listId, int row, wchar_t* out) {
    out[0] = 0;
    HWND header = ListView_GetHeader(window.Item(listId));
    int columns = header ? Header_GetItemCount(header) : 0;
    if (row >= 0 && columns > 0)
        window.GetListItemText(listId, row, columns - 1, out);
}

int AppendRelatedRow(EntityListWindow& window, int listId, const wchar_t* const* cells, int count) {
    HWND list = window.Item(listId);
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = ListView_GetItemCount(list);
    item.pszText = const_cast<wchar_t*>(L"");
    item.iImage = 0; // the delete cross
    item.lParam = item.iItem;
    int row = ListView_InsertItem(list, &item);
    if (row >= 0)
        SetRelatedRowCells(window, listId, row, cells, count - 1);
    return row;
}

void SetRelatedRowCells(EntityListWindow& window, int listId, int row, const wchar_t* const* cells,
                        int count) {
    for (int column = 1; column <= count; ++column)
        window.SetListItemText(listId, row, column, ListCellText(cells[column - 1]).c_str());
}

void SelectOnlyRelatedRow(EntityListWindow& window, int listId, int row) {
    HWND list = window.Item(listId);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, row, FALSE);
}

bool ParseStoredStartTime(const wchar_t* text, long long* out) {
    int year, month, day, hour, minute, second, used = 0;
    if (!text ||
        swscanf(text, L"%d-%d-%d %d:%d:%d%n", &year, &month, &day, &hour, &minute, &second,
                &used) != 6 ||
        text[used] != 0)
        return false;
    if (year < 1970 || year > 3000 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(month, year) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return false;
    wchar_t date[16], time[16];
    FormatStringW(date, 16, L"%d-%d-%d", year, month, day);
    FormatStringW(time, 16, L"%d:%d:%d", hour, minute, second);
    time_t value = 0;
    if (!ParseDateAndTime(date, &value, time) || value <= 0)
        return false;
    *out = static_cast<long long>(value);
    return true;
}
