// The main window's command router and what drives it besides commands: keys, timers, child
// and engine notifications, the tray, and the exit confirmation.
// The socket headers go before anything that brings in windows.h.
#include "quarn/net/NetAddress.h"
#include "quarn/system/NetworkHelpers.h"

#include "crm/main/DesktopParts.h"
#include "crm/main/EventReminders.h"
#include "crm/main/MainWindow.h"
#include "crm/main/MainWindowTables.h"
#include "crm/records/RecordFields.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/files/LFileFinder.h"
#include "quarn/service/PipeMessage.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/frame/HotkeyNames.h"
#include "quarn/web/WebServerPort.h"

#include <shellapi.h>
#include <shlobj.h>

namespace {

constexpr wchar_t kExitCaption[] = L"Confirm Exit";
constexpr wchar_t kExitText[] =
    L"Do you want Corvane Customer Database to continue working in the background?";
constexpr DWORD kRemindersPeriodMs = 60000;
constexpr DWORD kBusyRetryMs = 500;
constexpr int kOptionsWebAccessPage = 2;
constexpr int kOptionsUsersPage = 3;

bool HasWebAccounts(const BusinessOptions& options) {
    wchar_t folder[260];
    options.TableFolder(folder, kWebAccountsTable);
    LFileFinder finder;
    return finder.First(folder, L"*.dat");
}

// "http://%s", or "http://%s:%d" for any port but 80, with the host name (or, without one,
// this computer's IPv4 address).
void FormatWebAccessUrl(wchar_t* out, size_t size) {
    EnsureWinsock();
    wchar_t host[260] = L"";
    if (!GetHostNameWide(host) || !host[0]) {
        uint8_t address[4] = {};
        GetLocalIPv4Address(address);
        FormatIPv4Address(address, host);
    }
    int port = GetWebServerPort();
    if (port == 80)
        FormatEscaped(out, size, L"http://%s", host);
    else
        FormatEscaped(out, size, L"http://%s:%d", host, port);
}

} // namespace

void MainWindow::BuildMenuBar() {
    HMENU menu = ::GetMenu(m_window);
    if (!menu)
        return;
    int placeholders = GetMenuItemCount(menu);
    int cursor = 0;
    AppendMenuEntries(menu, kMainMenuEntries, &cursor, kMainMenuEntryCount, kMainAccelerators,
                      kMainAcceleratorCount);
    // The template's placeholder item goes once the real menus are in.
    if (placeholders > 0)
        DeleteMenu(menu, 0, MF_BYPOSITION);
    DrawMenuBar(m_window);
}

void MainWindow::BuildCommandBar() {
    LCommandBarArgs args;
    args.owner = this;
    args.groups = kMainCommandGroups;
    args.shortcuts = kMainAccelerators;
    args.shortcutCount = kMainAcceleratorCount;
    args.toolTips = &m_toolTips;
    CommandBar().Attach(args);
}

void MainWindow::BuildTaskPane() {
    m_taskPane.Create(this, kTaskPaneGroupTitles, kTaskPaneLinks);
}

void MainWindow::SaveTaskPaneStates() {
    if (m_taskPane.Handle())
        m_taskPane.SaveGroupStates();
}

bool MainWindow::OnKeyDown(UINT key) {
    return RunAcceleratorCommand(this, kMainAccelerators, key, kMainAcceleratorCount);
}

void MainWindow::OnFrameCommand(WPARAM wParam, UINT notification) {
    int id = LOWORD(wParam);
    if ((id == kCmdExitTurnOff || id == kCmdExitToTray) && IsFrameBusy()) {
        // A job runs under a progress dialog: the exit waits until it has returned.
        m_deferredExitCommand = id;
        SetTimer(m_window, kDeferredExitTimer, kBusyRetryMs, nullptr);
        return;
    }
    LMainFrame::OnFrameCommand(wParam, notification);
}

void MainWindow::OnCommand(WPARAM wParam, UINT notification) {
    int id = LOWORD(wParam);
    if (id >= kCmdDashboardView && id <= kCmdDashboardView + 5) {
        SwitchToView(ViewKind(id - kCmdDashboardView));
        return;
    }
    if (id >= kCmdNewAccount && id <= kCmdNewAccount + 4) {
        OnNewRecordCommand(id);
        return;
    }
    if (id >= kCmdFirstCompanion && id <= kCmdLastCompanion) {
        DesktopParts().companionPrograms->StartCompanionProgram(m_window, id);
        return;
    }
    switch (id) {
    case kCmdClearFilter:
        ClearFilter();
        return;
    case kCmdOptions:
        ShowOptions(0);
        return;
    case kCmdOpenWebAccess:
        OpenWebAccess();
        return;
    case kCmdBusinesses:
        OnBusinessesCommand();
        return;
    case kCmdOpenWindow:
        BringToFront();
        return;
    case kCmdFilterChanged:
        OnFilterChanged();
        return;
    case kCmdImportContacts:
        if (DesktopParts().contactImport->ImportContacts(m_window, m_options))
            RefillCurrentView();
        return;
    case kCmdBackup:
        DesktopParts().backup->BackUpData(m_window, m_options);
        return;
    case kCmdRestore:
        OnRestoreCommand();
        return;
    case kFilterEditId:
        return; // its notifications arrive as 1330
    default:
        if (m_current)
            m_current->OnViewCommand(id, notification);
        return;
    }
}

void MainWindow::OnNewRecordCommand(int commandId) {
    int view = 1 + commandId - kCmdNewAccount;
    if (!SwitchToView(ViewKind(view)))
        return;
    m_current->OnViewCommand(kCmdNewRecord, 0);
}

void MainWindow::StoreWorkingFolderIfChanged(const wchar_t* before) {
    if (_wcsicmp(before, m_options.Folder()) != 0)
        WriteUserSetting(L"MultipleBusiness", L"WorkingFolder", m_options.Folder());
}

void MainWindow::OnBusinessesCommand() {
    wchar_t before[kPathSize];
    wcscpy(before, m_options.Folder());
    if (!DesktopParts().businessProfiles->RunBusinessesDialog(m_window, m_options))
        return;
    StoreWorkingFolderIfChanged(before);
    RefreshTitle();
    for (auto& view : m_views)
        if (view && view->ViewWindow())
            view->ClearDetail();
    if (m_current)
        m_current->FillList();
}

void MainWindow::OnRestoreCommand() {
    wchar_t documents[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents);
    wchar_t before[kPathSize];
    wcscpy(before, m_options.Folder());
    if (!DesktopParts().backup->RestoreData(m_window, m_options, documents))
        return;
    // A business missing from the backup must not come back at the next start should a new
    // business get its number.
    StoreWorkingFolderIfChanged(before);
    RefreshTitle();
    RefillCurrentView();
}

void MainWindow::OpenWebAccess() {
    wchar_t url[400];
    FormatWebAccessUrl(url, 400);
    if (!DesktopParts().webAccess->IsWebServerEnabled() && !ShowOptions(kOptionsWebAccessPage))
        return;
    if (!HasWebAccounts(m_options) && !ShowOptions(kOptionsUsersPage))
        return;
    ShellOpenFile(url);
}

void MainWindow::OpenDashboardItem(int section, WPARAM id) {
    ViewKind kind;
    switch (section) {
    case kSectionTodos:
        kind = ViewKind::kTodos;
        break;
    case kSectionCalendar:
        kind = ViewKind::kEvents;
        break;
    case kSectionNewLeads:
        kind = ViewKind::kLeads;
        break;
    default:
        return;
    }
    MainView* view = m_views[int(kind)].get();
    if (SwitchToView(kind) && view->ViewWindow())
        SendMessageW(view->ViewWindow(), kChildNotifyBase + UINT(section), id, 0);
}

void MainWindow::OnChildNotification(int id, WPARAM wParam, LPARAM lParam) {
    switch (id) {
    case kNotifyRestartCheck:
        SetTimer(m_window, kRestartCheckTimer, 500, nullptr);
        return;
    case kNotifyEndProgram:
        PostMessageW(m_window, kExitRequestMessage, 0, 0);
        return;
    case kNotifyRefreshTitle:
        RefreshTitle();
        return;
    case kNotifyOpenDashboardItem:
        OpenDashboardItem(int(wParam), WPARAM(lParam));
        return;
    default:
        return;
    }
}

void MainWindow::ApplyWebAccessSwitch() {
    WebAccessPart* web = DesktopParts().webAccess;
    web->SetWebServerEnabled(web->IsWebServerEnabled(), m_serviceProxy.get());
}

void MainWindow::RestartWebServer() {
    if (!DesktopParts().webAccess->IsWebServerEnabled() || !m_serviceProxy)
        return;
    PrepareWebServerPort(m_window);
    m_serviceProxy->SendCommand(kEngineCommandRestartWebServer);
}

void MainWindow::RestartWebServerWhenIdle() {
    // A restore swaps the data root under a busy frame: the server starts again afterwards.
    if (IsFrameBusy()) {
        SetTimer(m_window, kRestartCheckTimer, kBusyRetryMs, nullptr);
        return;
    }
    RestartWebServer();
}

void MainWindow::OnTimer(UINT_PTR id) {
    switch (id) {
    case kQuickStartTimer:
        if (!DesktopParts().options->RunQuickStart(m_window, m_options))
            return;
        RefreshTitle();
        SetForegroundWindow(m_window);
        RefillCurrentView();
        SetTimer(m_window, kNewRecordTipTimer, 1000, nullptr);
        return;
    case kWebAccessTimer:
        ApplyWebAccessSwitch();
        return;
    case kRestartCheckTimer:
        RestartWebServerWhenIdle();
        return;
    case kRemindersTimer:
        if (IsFrameBusy()) {
            SetTimer(m_window, kRemindersTimer, kBusyRetryMs, nullptr);
            return;
        }
        RunEventReminders();
        SetTimer(m_window, kRemindersTimer, kRemindersPeriodMs, nullptr);
        return;
    case kNewRecordTipTimer:
        CommandBar().ShowNewRecordTip();
        return;
    case kTaskPaneTimer:
        BuildTaskPane();
        Layout();
        return;
    case kDeferredExitTimer:
        if (IsFrameBusy()) {
            SetTimer(m_window, kDeferredExitTimer, kBusyRetryMs, nullptr);
            return;
        }
        if (int command = m_deferredExitCommand) {
            m_deferredExitCommand = 0;
            PostMessageW(m_window, WM_COMMAND, WPARAM(command), 0);
        }
        return;
    default:
        return;
    }
}

void MainWindow::RunEventReminders() {
    wchar_t folder[260];
    m_options.TableFolder(folder, kCalendarNotesTable);
    SYSTEMTIME now;
    m_clock(&now);
    wchar_t text[kReminderTextSize];
    if (CollectEventReminders(folder, now, text))
        ShowTrayBalloon(text);
}

void MainWindow::ShowTrayBalloon(const wchar_t* text) {
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof data;
    data.hWnd = m_window;
    data.uID = kTrayIconId;
    data.uFlags = NIF_INFO;
    data.uTimeout = 15000;
    data.dwInfoFlags = NIIF_INFO;
    FormatEscaped(data.szInfo, sizeof data.szInfo / sizeof data.szInfo[0], L"%s", text);
    m_trayNotify(NIM_MODIFY, &data);
}

void MainWindow::OnEngineMessage(uint32_t code, const void*, size_t) {
    if (code == kEngineEventWebSettingsChanged)
        RestartWebServerWhenIdle();
    else if (code == kEngineEventRoutingProblem)
        DesktopParts().webAccess->ShowRoutingErrorOnce(m_window);
}

void MainWindow::ShowTrayMenu() {
    LPopupMenu menu(kMainAccelerators, kMainAcceleratorCount);
    menu.AppendItem(kCmdOpenWindow, L"&Open Corvane Customer Database");
    menu.AppendSeparator();
    menu.AppendItem(kCmdExitToTray, L"Exit (Close to Tray)");
    menu.AppendItem(kCmdExitTurnOff, L"Exit (Turn Off)");
    SetMenuDefaultItem(menu.Root(), kCmdOpenWindow, FALSE);
    SetForegroundWindow(m_window);
    POINT at;
    GetCursorPos(&at);
    if (UINT chosen = menu.Track(m_window, at.x, at.y, TPM_RIGHTBUTTON))
        PostMessageW(m_window, WM_COMMAND, chosen, 0);
}

void MainWindow::HideToTray() {
    CloseBalloonTip();
    parts.feedback->ShowUsagePrompts(m_window);
    ShowWindow(m_window, SW_HIDE);
}

bool MainWindow::ValidateCancel() {
    // An edit that cannot be saved keeps the window where it is, with the view's balloon.
    if (!SaveCurrentEdit(false))
        return false;
    int answer = AskYesNoCancel(L"Continue in Background", m_window, kExitText, kExitCaption,
                                L"Close Program");
    if (answer == IDNO)
        return true;
    if (answer == IDYES)
        HideToTray();
    return false;
}

void MainWindow::OnStatusBarClick(const NMHDR* header) {
    const auto* mouse = reinterpret_cast<const NMMOUSE*>(header);
    if (mouse->dwItemSpec == 1)
        PostMessageW(m_window, WM_COMMAND, kCmdBusinesses, 0);
}

INT_PTR MainWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= kChildNotifyBase + kNotifyRestartCheck &&
        message <= kChildNotifyBase + kNotifyOpenDashboardItem) {
        int id = int(message - kChildNotifyBase);
        if (id == kNotifyRestartCheck || id == kNotifyEndProgram || id == kNotifyRefreshTitle ||
            id == kNotifyOpenDashboardItem) {
            OnChildNotification(id, wParam, lParam);
            return TRUE;
        }
    }
    switch (message) {
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom && header->hwndFrom == StatusBar().window &&
            (header->code == NM_CLICK || header->code == NM_RCLICK)) {
            OnStatusBarClick(header);
            return TRUE;
        }
        break;
    }
    case WM_QUERYENDSESSION:
        // The session may end without asking again: what is valid is saved now.
        SaveCurrentEdit(true);
        SetWindowLongPtrW(m_window, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case kExitRequestMessage:
        SaveCurrentEdit(true);
        break;
    default:
        break;
    }
    return LMainFrame::WindowProc(message, wParam, lParam);
}
