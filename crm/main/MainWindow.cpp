// The main window's life: construction, start-up, the views and their switching, the filter,
// the title, and destruction.
#include "crm/main/MainWindow.h"

#include "crm/main/DesktopParts.h"
#include "crm/main/MainWindowTables.h"
#include "crm/main/OwnCompanySeeding.h"
#include "crm/records/NameFilter.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordNameCache.h"
#include "crm/records/RecordTables.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/files/LFileFinder.h"
#include "quarn/report/PrintPreview.h"
#include "quarn/settings/Settings.h"
#include "quarn/store/LRecord.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/ui/ControlAddons.h"

namespace {

constexpr COLORREF kWindowBackground = 0xA19378;
constexpr wchar_t kCompanyTitleFormat[] = L"Corvane Customer Database [%s]";
constexpr wchar_t kCompanyProfileFormat[] = L"Company Profile: %s";

// A table folder of the business holds at least one record file.
bool TableHasRecords(const BusinessOptions& options, const wchar_t* table) {
    wchar_t folder[260];
    options.TableFolder(folder, table);
    LFileFinder finder;
    return finder.First(folder, L"*.dat");
}

} // namespace

MainWindow::MainWindow()
    : m_serviceProxy(std::make_unique<LServiceEngineProxy>()), m_infoBar(*this, &m_toolTips) {
    parts.infoBar = &m_infoBar;
    parts.scheduledTasks = &m_scheduledTasks;
    // The extended combo boxes of the record windows.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_USEREX_CLASSES};
    InitCommonControlsEx(&controls);
}

MainWindow::~MainWindow() {
    // The proxy's reader goes first, then the window (its destruction saves the view's edit
    // while the views still exist), then the views in reverse order.
    m_serviceProxy.reset();
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    for (int i = kViewCount - 1; i >= 0; --i) {
        if (m_views[i])
            m_views[i]->DestroyView();
        m_views[i].reset();
    }
}

void MainWindow::AttachView(ViewKind kind, std::unique_ptr<MainView> view) {
    m_views[int(kind)] = std::move(view);
}

void MainWindow::ApplyWorkingFolder() {
    wchar_t folder[kSettingTextSize];
    ReadUserSetting(L"MultipleBusiness", L"WorkingFolder", L"", folder);
    if (!folder[0] || _wcsicmp(folder, m_options.Folder()) == 0)
        return;
    DWORD attributes = GetFileAttributesW(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return; // the primary business stays active
    m_options.SetFolder(folder);
}

void MainWindow::CreateFilterRow() {
    CreateChildControl(kFilterEditId, L"EDIT", L"", WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL,
                       WS_EX_CLIENTEDGE);
    SendMessageW(Item(kFilterEditId), EM_LIMITTEXT, kFilterSize - 1, 0);
    AddToolTip(&m_toolTips, kFilterEditId, kFilterPrompt);
    SetItemPrompt(m_window, kFilterEditId, kFilterPrompt);
    BindEditPromptColor(this, kFilterEditId);
    ForwardCommandNotification(kFilterEditId, EN_CHANGE, kCmdFilterChanged);
    CreateButton(kClearButtonId, L"Clear", LButtonArgs{WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON});
    ShowFilterRow(false);
}

void MainWindow::ShowFilterRow(bool show) {
    SetDlgItemVisible(m_window, kFilterEditId, show);
    SetDlgItemVisible(m_window, kClearButtonId, show);
}

void MainWindow::AttachEmptyViews() {
    for (int i = 0; i < kViewCount; ++i)
        if (!m_views[i])
            m_views[i] = std::make_unique<EmptyView>();
}

void MainWindow::EnsureViewWindow(MainView* view) {
    // Each view's window is made when the view is first shown, not all six at the start: a
    // view's controls and the names in its combo boxes cost as much as its list.
    if (view->ViewWindow())
        return;
    view->CreateView(this, m_window);
    if (HWND window = view->ViewWindow())
        ShowWindow(window, SW_HIDE);
}

void MainWindow::SetupStatusBar() {
    HWND bar = StatusBar().window;
    if (!bar)
        return;
    int parts[2] = {100, -1};
    SendMessageW(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
    wchar_t product[128];
    FormatEscaped(product, 128, L"Corvane Customer Database %s", kProgramVersion);
    SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(product));
    HICON icon =
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId),
                                      IMAGE_ICON, 16, 16, LR_SHARED));
    SendMessageW(bar, SB_SETICON, 1, reinterpret_cast<LPARAM>(icon));
}

ViewKind MainWindow::FirstViewKind() const {
    bool onlyAccounts = !TableHasRecords(m_options, kCalendarNotesTable) &&
                        !TableHasRecords(m_options, kLeadsTable) &&
                        !TableHasRecords(m_options, kTodosTable);
    return onlyAccounts ? ViewKind::kAccounts : ViewKind::kDashboard;
}

void MainWindow::OnInitDialog() {
    // One refresh for the whole start: the views' lists and combo boxes read each table once.
    RecordNamesRefresh refresh;
    ApplyWorkingFolder();
    // The account view's list and combo boxes need the accounts and contacts: they are read
    // while its windows are made.
    const ViewKind first = FirstViewKind();
    if (first == ViewKind::kAccounts)
        StartReadingAccountAndContactNames(m_options);
    BuildMenuBar();
    SetAcceleratorTable(kMainAccelerators, kMainAcceleratorCount);
    BuildHelpMenu();
    BuildCommandBar();
    CreateFilterRow();

    AttachEmptyViews();
    SetupStatusBar();
    // The preview's About, Suite and Help commands reach this window's parts.
    SetPrintPreviewFrameParts(&parts);
    AddTimerHandler(this);
    m_serviceProxy->SetHandler(this);

    wchar_t miscFolder[260];
    if (LRecord::Exists(GetMiscFolder(m_options, miscFolder), kCompanyRecord))
        SeedOwnCompany(m_options);
    else
        SetTimer(m_window, kQuickStartTimer, 0, nullptr);

    SwitchToView(first);
    m_initialised = true;
    m_background.SetSolidColor(kWindowBackground);
    m_background.Attach(this);
    SetTimer(m_window, kWebAccessTimer, 100, nullptr);
    SetTimer(m_window, kRemindersTimer, 5000, nullptr);
    // The pane has no width in this layout; it need not hold up the first paint.
    SetTimer(m_window, kTaskPaneTimer, 0, nullptr);
    RefreshTitle();
}

void MainWindow::OnDestroy() {
    SaveCurrentEdit(true);
    SaveTaskPaneStates();
    for (UINT_PTR id = kQuickStartTimer; id <= kTaskPaneTimer; ++id)
        KillTimer(m_window, id);
    if (m_serviceProxy) {
        m_serviceProxy->SetHandler(nullptr);
        m_serviceProxy->Stop();
    }
    SetPrintPreviewFrameParts(nullptr);
    LMainFrame::OnDestroy();
}

void MainWindow::UpdateControls() {
    EnableControl(kClearButtonId, m_filter[0] != 0);
    if (m_current)
        m_current->UpdateViewControls();
}

bool MainWindow::SaveCurrentEdit(bool force) {
    return !m_current || m_current->SavePendingEdit(force);
}

void MainWindow::SavePendingEdit() {
    SaveCurrentEdit(true);
}

bool MainWindow::SwitchToView(ViewKind kind) {
    MainView* next = m_views[int(kind)].get();
    if (!next)
        return false;
    if (next == m_current)
        return true;
    RecordNamesRefresh refresh;
    if (m_current && !m_current->SavePendingEdit(false)) {
        CommandBar().SelectGroup(1 + int(m_currentKind));
        return false;
    }
    EnsureViewWindow(next);
    if (m_current && m_current->ViewWindow())
        ShowWindow(m_current->ViewWindow(), SW_HIDE);
    m_current = next;
    m_currentKind = kind;
    ShowFilterRow(kind != ViewKind::kDashboard);
    Layout();
    if (HWND view = next->ViewWindow())
        ShowWindow(view, SW_SHOW);
    next->FillList();
    next->UpdateViewControls();
    // The bar follows a switch that did not come from it (its selection comes back here).
    if (CommandBar().CurrentGroup() != 1 + int(kind))
        CommandBar().SelectGroup(1 + int(kind));
    return true;
}

void MainWindow::RefillCurrentView() {
    if (!m_current)
        return;
    RecordNamesRefresh refresh;
    m_current->ClearDetail();
    m_current->FillList();
}

void MainWindow::OnFilterChanged() {
    wchar_t text[kFilterSize] = {};
    GetWindowTextW(Item(kFilterEditId), text, int(kFilterSize));
    if (wcscmp(text, kFilterPrompt) == 0)
        return;
    LowerCaseName(text);
    if (wcscmp(text, m_filter) == 0)
        return;
    wcscpy(m_filter, text);
    RefilterCurrentView();
}

void MainWindow::ClearFilter() {
    m_filter[0] = 0;
    SetWindowTextW(Item(kFilterEditId), L"");
    RefilterCurrentView();
}

void MainWindow::RefilterCurrentView() {
    if (!m_current)
        return;
    // The shown record stays shown, and its row selected where the filter keeps it: a refill
    // under the mouse must not leave another record where the user's next click lands.
    m_current->FillList();
    m_current->RevealShownRecord();
}

void MainWindow::RefreshTitle() {
    wchar_t name[260];
    GetOwnCompanyName(m_options, name);
    wchar_t text[400];
    if (HWND bar = StatusBar().window) {
        FormatEscaped(text, 400, kCompanyProfileFormat, name);
        SendMessageW(bar, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(text));
    }
    FormatEscaped(text, 400, kCompanyTitleFormat, name);
    SetWindowTextW(m_window, text);
}

bool MainWindow::ShowOptions(int page) {
    if (!DesktopParts().options->ShowOptions(m_window, m_options, page))
        return false;
    m_options.Load();
    RefreshTitle();
    RefillCurrentView();
    return true;
}
