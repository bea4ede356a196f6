#include "MainWindowFixture.h"

#include "quarn/files/DataRoot.h"
#include "support/WindowTestSupport.h"

RecordingView::~RecordingView() {
    DestroyView();
}

bool RecordingView::CreateView(MainWindow* owner, HWND parent) {
    mainWindow = owner;
    m_window = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 0, 0, parent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    return m_window != nullptr;
}

void RecordingView::DestroyView() {
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    m_window = nullptr;
}

void RecordingView::FillList() {
    ++fills;
    shownAtFill.push_back(IsWindowVisible(GetParent(m_window)) != FALSE);
}

bool RecordingView::SavePendingEdit(bool force) {
    saves.push_back(force);
    return force || !refuseSave;
}

bool RecordingView::OnViewCommand(int commandId, UINT) {
    commands.push_back(commandId);
    return true;
}

void MainWindowTest::SetUp() {
    ASSERT_TRUE(m_settings.IsActive());
    SetDataRootFolder(m_root.Path());
}

void MainWindowTest::TearDown() {
    m_window.reset();
    SetDataRootFolder(nullptr);
}

void MainWindowTest::PutRecord(const wchar_t* table, const wchar_t* id, const char* line) {
    std::wstring folder = m_root.Join(table);
    CreateDirectoryW(folder.c_str(), nullptr);
    WriteFileBytes(folder + L"\\" + id + L".dat", line);
}

void MainWindowTest::Start(bool recordingViews) {
    m_window = std::make_unique<TestMainWindow>();
    for (int i = 0; recordingViews && i < kViewCount; ++i) {
        auto view = std::make_unique<RecordingView>();
        m_recording[i] = view.get();
        m_window->AttachView(ViewKind(i), std::move(view));
    }
    m_handle = m_window->CreateFrameWindow();
    ASSERT_NE(m_handle, nullptr);
    m_window->Bar().Create(m_handle);
    ShowWindow(m_handle, SW_SHOWNORMAL);
    PumpFor(200);
}

std::wstring MainWindowTest::Title() const {
    return TextOf(m_handle);
}

std::wstring MainWindowTest::StatusText(int part) const {
    wchar_t text[300] = L"";
    SendMessageW(m_window->StatusBar().window, SB_GETTEXTW, WPARAM(part),
                 reinterpret_cast<LPARAM>(text));
    return text;
}

HMENU MainWindowTest::Menu() {
    return m_window->GetFrameMenu();
}

std::vector<std::wstring> MenuTexts(HMENU menu) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[200] = L"";
        GetMenuStringW(menu, UINT(i), text, 200, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

HMENU FindPopup(HMENU bar, const wchar_t* text) {
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        wchar_t item[200] = L"";
        GetMenuStringW(bar, UINT(i), item, 200, MF_BYPOSITION);
        if (wcscmp(item, text) == 0)
            return GetSubMenu(bar, i);
    }
    return nullptr;
}
