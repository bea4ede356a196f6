#include "RecordViewsFixture.h"

#include "support/WindowTestSupport.h"

#include <commctrl.h>

void RecordViewsTest::SetUp() {
    ViewsTest::SetUp();
    PutRecord(L"Misc", L"Company", "Name=Own%20Co");
    PutRecord(L"Accounts", L"1", "AccountName=Own%20Co");
}

void RecordViewsTest::SwitchTo(ViewKind kind) {
    m_window->CommandBar().SelectGroup(1 + int(kind));
    PumpFor(50);
    ASSERT_EQ(m_window->CurrentView(), m_window->View(kind));
}

void RecordViewsTest::Command(int id) {
    SendMessageW(m_handle, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void RecordViewsTest::SetTextOnly(HWND holder, int id, const wchar_t* text) {
    SetWindowTextW(GetDlgItem(holder, id), text);
}

void RecordViewsTest::LeaveControl(HWND holder, int id, UINT notification) {
    SendMessageW(holder, WM_COMMAND, MAKEWPARAM(id, notification),
                 reinterpret_cast<LPARAM>(GetDlgItem(holder, id)));
}

void RecordViewsTest::TypeText(HWND holder, int id, const wchar_t* text) {
    HWND control = GetDlgItem(holder, id);
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    bool combo = _wcsicmp(className, WC_COMBOBOXW) == 0;
    SetWindowTextW(control, text);
    if (combo) // a combo box's parent hears of a programmatic change only so
        SendMessageW(holder, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE),
                     reinterpret_cast<LPARAM>(control));
    LeaveControl(holder, id, combo ? CBN_KILLFOCUS : EN_KILLFOCUS);
}

void RecordViewsTest::ChooseItem(HWND holder, int id, const wchar_t* text) {
    HWND combo = GetDlgItem(holder, id);
    LRESULT index =
        SendMessageW(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text));
    SendMessageW(combo, CB_SETCURSEL, WPARAM(index), 0);
    LeaveControl(holder, id, CBN_SELCHANGE);
}

std::wstring RecordViewsTest::ControlText(HWND holder, int id) {
    return TextOf(GetDlgItem(holder, id));
}

std::vector<std::wstring> RecordViewsTest::ColumnTexts(HWND holder, int listId, int column) {
    HWND list = GetDlgItem(holder, listId);
    std::vector<std::wstring> texts;
    wchar_t cell[260];
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        cell[0] = 0;
        ListView_GetItemText(list, row, column, cell, 260);
        texts.push_back(cell);
    }
    return texts;
}

void RecordViewsTest::SelectRows(HWND holder, int listId, std::initializer_list<int> rows) {
    HWND list = GetDlgItem(holder, listId);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    for (int row : rows)
        ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
    // The selection sync runs 200 ms after the last change.
    PumpFor(400);
}

void RecordViewsTest::TypeFilter(const wchar_t* text) {
    SetWindowTextW(GetDlgItem(m_handle, kFilterEditId), text);
    PumpFor(50);
}

bool RecordViewsTest::IsBarCommandEnabled(int group, int commandId) {
    int found = -1;
    int index = -1;
    if (!m_window->CommandBar().FindCommand(group, commandId, &found, &index) || found != group)
        return false;
    return m_window->CommandBar().Group(found).buttons[size_t(index)].enabled;
}

std::wstring MessageTextOf(HWND box) {
    return TextOf(GetDlgItem(box, 0xFFFF));
}
