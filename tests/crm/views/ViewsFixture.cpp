#include "ViewsFixture.h"

#include "crm/views/DesktopViews.h"
#include "quarn/files/DataRoot.h"
#include "quarn/store/LRecord.h"
#include "quarn/ui/MessageBoxes.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

void ViewsTest::SetUp() {
    ASSERT_TRUE(m_settings.IsActive());
    SetDataRootFolder(m_root.Path());
    SetTaskDialogHidden(true);
}

void ViewsTest::TearDown() {
    Stop();
    SetTaskDialogHidden(false);
    SetDataRootFolder(nullptr);
}

void ViewsTest::PutRecord(const wchar_t* table, const wchar_t* id, const char* line) {
    std::wstring folder = m_root.Join(table);
    CreateDirectoryW(folder.c_str(), nullptr);
    WriteFileBytes(folder + L"\\" + id + L".dat", line);
}

std::wstring ViewsTest::RecordPath(const wchar_t* table, const wchar_t* id) const {
    return m_root.Join(table) + L"\\" + id + L".dat";
}

bool ViewsTest::RecordExists(const wchar_t* table, const wchar_t* id) const {
    return GetFileAttributesW(RecordPath(table, id).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring ViewsTest::Field(const wchar_t* table, const wchar_t* id, const wchar_t* name) const {
    if (!RecordExists(table, id))
        return L"<missing>";
    LRecord record;
    if (!record.Open(id, m_root.Join(table).c_str()))
        return L"<unreadable>";
    const LRecordNode* field = record.FindField(name);
    return field ? field->value.Text() : L"<absent>";
}

std::vector<std::wstring> ViewsTest::RecordIds(const wchar_t* table) const {
    std::vector<std::wstring> ids;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((m_root.Join(table) + L"\\*.dat").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return ids;
    do {
        std::wstring name = found.cFileName;
        ids.push_back(name.substr(0, name.size() - 4));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return ids;
}

void ViewsTest::Start() {
    m_window = std::make_unique<MainWindow>();
    AttachDesktopViews(*m_window);
    m_handle = m_window->CreateFrameWindow();
    ASSERT_NE(m_handle, nullptr);
    m_window->Bar().Create(m_handle);
    ShowWindow(m_handle, SW_SHOWNORMAL);
    SetForegroundWindow(m_handle);
    PumpFor(200);
}

void ViewsTest::Stop() {
    if (!m_window)
        return;
    m_window.reset();
    m_handle = nullptr;
    PumpFor(50);
}

void ViewsTest::ShowAccounts() {
    ASSERT_TRUE(m_window->SwitchToView(ViewKind::kAccounts));
    PumpFor(100);
}

AccountListWindow& ViewsTest::Accounts() {
    return *static_cast<AccountListWindow*>(m_window->View(ViewKind::kAccounts));
}

HomePage& ViewsTest::Dashboard() {
    return *static_cast<HomePage*>(m_window->View(ViewKind::kDashboard));
}

void ViewsTest::Type(int controlId, const wchar_t* text) {
    HWND control = Panel().Item(controlId);
    SetFocus(control);
    HWND edit = control;
    // An editable combo box's text is in its edit child.
    if (HWND child = FindWindowExW(control, nullptr, L"Edit", nullptr))
        edit = child;
    SetWindowTextW(edit, text);
    if (edit != control) // a combo box's parent hears of a programmatic change only so
        SendMessageW(Panel().Handle(), WM_COMMAND, MAKEWPARAM(controlId, CBN_EDITCHANGE),
                     LPARAM(control));
    PumpWatching(20);
}

void ViewsTest::Leave() {
    SetFocus(Accounts().Item(kAccountListId));
    PumpWatching(50);
}

void ViewsTest::SelectAccountRow(int row) {
    Accounts().SelectListRow(kAccountListId, row);
    // The selection sync runs 200 ms after the last change.
    PumpWatching(400);
}

std::vector<std::wstring> ViewsTest::ListNames() {
    std::vector<std::wstring> names;
    int count = Accounts().GetListItemCount(kAccountListId);
    for (int row = 0; row < count; ++row) {
        wchar_t text[260] = L"";
        Accounts().GetListItemText(kAccountListId, row, 0, text);
        names.push_back(text);
    }
    return names;
}

std::vector<int> ViewsTest::SelectedRows() {
    std::vector<int> rows;
    HWND list = Accounts().Item(kAccountListId);
    for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(list, row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

bool TakeBalloonOf(LWindow& owner, std::wstring* text, std::wstring* title) {
    HWND tip = owner.BalloonTip();
    if (!tip)
        return false;
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    wchar_t tipText[1024] = L"";
    SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool));
    tool.lpszText = tipText;
    SendMessageW(tip, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
    wchar_t tipTitle[200] = L"";
    TTGETTITLE get = {sizeof get, 0, 200, tipTitle};
    SendMessageW(tip, TTM_GETTITLE, 0, reinterpret_cast<LPARAM>(&get));
    *text = tipText;
    if (title)
        *title = tipTitle;
    owner.CloseBalloonTip();
    return true;
}

void ViewsTest::CaptureBalloon() {
    if (!m_window)
        return;
    LWindow* owners[] = {&Panel(), &Accounts()};
    for (LWindow* owner : owners)
        TakeBalloonOf(*owner, &m_balloon, &m_balloonTitle);
}

void ViewsTest::PumpWatching(DWORD ms) {
    CaptureBalloon();
    DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < ms) {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        CaptureBalloon();
    }
}

std::wstring ViewsTest::TakeBalloon(std::wstring* title) {
    CaptureBalloon();
    std::wstring text = m_balloon;
    if (title)
        *title = m_balloonTitle;
    m_balloon.clear();
    m_balloonTitle.clear();
    return text;
}
