#include "ViewsFixture.h"

#include "crm/views/DesktopViews.h"
#include "quarn/files/DataRoot.h"
#include "quarn/store/LRecord.h"
#include "quarn/store/LRecordIterator.h"
#include "quarn/ui/MessageBoxes.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

void ViewsTest::SetUp() {
    ASSERT_TRUE(m_settings.IsActive());
    SetDataRootFolder(m_root.Path());
    // Classic message boxes, whose text is a plain static control.
    SetTaskDialogHidden(true);
    // The own company exists, so no quick start runs.
    PutRecord(L"Misc", L"Company", "Name=Own%20Co");
    PutRecord(L"Accounts", L"1", "AccountName=Own%20Co");
}

void ViewsTest::TearDown() {
    if (m_handle && IsWindow(m_handle))
        DestroyWindow(m_handle);
    m_window.reset();
    SetTaskDialogHidden(false);
    SetDataRootFolder(nullptr);
}

void ViewsTest::PutRecord(const wchar_t* table, const wchar_t* id, const char* line) {
    std::wstring folder = m_root.Join(table);
    CreateDirectoryW(folder.c_str(), nullptr);
    WriteFileBytes(folder + L"\\" + id + L".dat", line);
}

std::wstring ViewsTest::Field(const wchar_t* table, const wchar_t* id, const wchar_t* name,
                              bool* present) const {
    LRecord record;
    std::wstring folder = m_root.Join(table);
    if (!record.Open(id, folder.c_str())) {
        if (present)
            *present = false;
        return L"";
    }
    if (present)
        *present = record.FindField(name) != nullptr;
    LString value;
    record.GetLString(name, value);
    return value.Text();
}

bool ViewsTest::RecordExists(const wchar_t* table, const wchar_t* id) const {
    return LRecord::Exists(m_root.Join(table).c_str(), id);
}

std::vector<std::wstring> ViewsTest::RecordIds(const wchar_t* table) const {
    std::vector<std::wstring> ids;
    std::wstring folder = m_root.Join(table);
    for (LRecordIterator it(folder.c_str()); it.current.IsBound(); it.Next())
        ids.push_back(it.current.Id());
    return ids;
}

void ViewsTest::Start() {
    m_window = std::make_unique<ViewsMainWindow>();
    AttachDesktopViews(*m_window);
    m_handle = m_window->CreateFrameWindow();
    ASSERT_NE(m_handle, nullptr);
    m_window->Bar().Create(m_handle);
    SetWindowPos(m_handle, nullptr, 0, 0, 1280, 900, SWP_NOZORDER | SWP_NOMOVE);
    ShowWindow(m_handle, SW_SHOWNORMAL);
    PumpFor(200);
}

void ViewsTest::SwitchTo(ViewKind kind) {
    m_window->CommandBar().SelectGroup(1 + int(kind));
    PumpFor(50);
    ASSERT_EQ(m_window->CurrentView(), m_window->View(kind));
}

void ViewsTest::Command(int id) {
    SendMessageW(m_handle, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void ViewsTest::SetTextOnly(HWND holder, int id, const wchar_t* text) {
    SetWindowTextW(GetDlgItem(holder, id), text);
}

void ViewsTest::LeaveControl(HWND holder, int id, UINT notification) {
    SendMessageW(holder, WM_COMMAND, MAKEWPARAM(id, notification),
                 reinterpret_cast<LPARAM>(GetDlgItem(holder, id)));
}

void ViewsTest::TypeText(HWND holder, int id, const wchar_t* text) {
    HWND control = GetDlgItem(holder, id);
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    bool combo = _wcsicmp(className, WC_COMBOBOXW) == 0;
    SetWindowTextW(control, text);
    if (combo) // a combo box's edit reports its change through the combo box
        SendMessageW(holder, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE),
                     reinterpret_cast<LPARAM>(control));
    LeaveControl(holder, id, combo ? CBN_KILLFOCUS : EN_KILLFOCUS);
}

void ViewsTest::ChooseItem(HWND holder, int id, const wchar_t* text) {
    HWND combo = GetDlgItem(holder, id);
    LRESULT index =
        SendMessageW(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text));
    SendMessageW(combo, CB_SETCURSEL, WPARAM(index), 0);
    LeaveControl(holder, id, CBN_SELCHANGE);
}

std::wstring ViewsTest::ControlText(HWND holder, int id) {
    return TextOf(GetDlgItem(holder, id));
}

std::vector<std::wstring> ViewsTest::ColumnTexts(HWND holder, int listId, int column) {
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

void ViewsTest::SelectRows(HWND holder, int listId, std::initializer_list<int> rows) {
    HWND list = GetDlgItem(holder, listId);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    for (int row : rows)
        ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
    // The selection sync follows 200 ms after the last change.
    PumpFor(400);
}

void ViewsTest::TypeFilter(const wchar_t* text) {
    SetWindowTextW(GetDlgItem(m_handle, kFilterEditId), text);
    PumpFor(50);
}

bool ViewsTest::IsBarCommandEnabled(int group, int commandId) {
    int found = -1;
    int index = -1;
    if (!m_window->CommandBar().FindCommand(group, commandId, &found, &index) || found != group)
        return false;
    return m_window->CommandBar().Group(found).buttons[size_t(index)].enabled;
}

void WhenWindowShows(const wchar_t* title, std::function<void(HWND)> check) {
    std::wstring wanted = title;
    RunSoon([wanted, check] {
        HWND box = nullptr;
        PumpUntil([&] { return (box = FindProcessWindow(wanted.c_str())) != nullptr; }, 20000);
        ASSERT_NE(box, nullptr) << "no window titled " << std::string(wanted.begin(), wanted.end());
        PumpFor(100);
        check(box);
    });
}

std::wstring MessageTextOf(HWND box) {
    return TextOf(GetDlgItem(box, 0xFFFF));
}

HWND FindButton(HWND box, const wchar_t* caption) {
    for (HWND button : ButtonsOf(box))
        if (TextOf(button) == caption)
            return button;
    return nullptr;
}
