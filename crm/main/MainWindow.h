#pragma once
// The desktop's one top-level window: the six record views (one shown at a time), menus,
// command bar, task pane, filter row, info bar and status bar; it turns menu, bar, pane, tray
// and keyboard commands into actions, keeps the filter the list views apply, runs the timers
// of web access, the restart check, event reminders and the first-run quick start, and titles
// itself after the active business.

#include "crm/business/BusinessOptions.h"
#include "crm/main/InfoBar.h"
#include "crm/main/MainView.h"
#include "quarn/install/ScheduledTasks.h"
#include "quarn/service/LServiceEngineProxy.h"
#include "quarn/threads/LOneShotTimer.h"
#include "quarn/ui/LBackgroundPainter.h"
#include "quarn/ui/frame/LMainFrame.h"
#include "quarn/ui/taskpane/LExplorerBar.h"

#include <shellapi.h>

#include <memory>

// Controls of the main window.
enum MainWindowControl {
    kFilterEditId = 1104,
    kClearButtonId = 1105,
    kTaskPaneId = 1107,
};

// Commands of the main window.
enum MainWindowCommand {
    kCmdClearFilter = 1105,
    kCmdDashboardView = 1300, // 1301 to 1305: the account ... event views
    kCmdOptions = 1321,
    kCmdOpenWebAccess = 1322,
    kCmdBusinesses = 1323,
    kCmdOpenWindow = 1324,
    kCmdNewAccount = 1325, // 1326 to 1329: new contact ... new event
    kCmdFilterChanged = 1330,
    kCmdNewRecord = 1331,
    kCmdDeleteRecord = 1332,
    kCmdConvertLead = 1333,
    kCmdImportContacts = 1334,
    kCmdPrintList = 1335,
    kCmdPreviewList = 1336,
    kCmdEmailList = 1337,
    kCmdFaxList = 1338,
    kCmdPdfList = 1339,
    kCmdBackup = 1341,
    kCmdRestore = 1342,
    kCmdImportCsv = 1351,
    kCmdExportCsv = 1352,
    kCmdFirstCompanion = 4201, // to 4207
    kCmdLastCompanion = 4207,
};

// Private messages the child panes send: WM_APP + 200 + id.
constexpr UINT kChildNotifyBase = WM_APP + 200;
enum ChildNotification {
    kNotifyRestartCheck = 30,
    kNotifyEndProgram = 55,
    kNotifyRefreshTitle = 56,
    kNotifyOpenDashboardItem = 4000,
};
// The sections of a dashboard item (the first argument of 4000); the to-do, event and lead
// views show the record whose numeric id comes in wParam of WM_APP + 200 + section.
enum DashboardSection { kSectionTodos = 2000, kSectionCalendar = 2001, kSectionNewLeads = 2002 };

// The main window's timers (one-shot).
enum MainWindowTimer {
    kQuickStartTimer = 0,
    kWebAccessTimer = 1,
    kRestartCheckTimer = 2,
    kRemindersTimer = 3,
    kNewRecordTipTimer = 4,
    // An exit command that came while a job ran tries again.
    kDeferredExitTimer = 5,
    // The task pane is built once the window has shown and painted its view.
    kTaskPaneTimer = 6,
};

constexpr wchar_t kFilterPrompt[] = L"Input name here to filter";
constexpr size_t kFilterSize = 260;

class MainWindow : public LMainFrame, public LTimerHandler, public LServiceEngineHandler {
public:
    MainWindow();
    ~MainWindow() override;

    // Before the window is created: the record window of that view (owned). A view left
    // without one is an empty pane.
    void AttachView(ViewKind kind, std::unique_ptr<MainView> view);

    void OnInitDialog() override;
    void OnDestroy() override;
    bool ValidateOk() override { return true; }
    // The exit confirmation: true when the program may end.
    bool ValidateCancel() override;
    void UpdateControls() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnFrameCommand(WPARAM wParam, UINT notification) override;
    void ShowTrayMenu() override;
    void HideToTray() override;
    // The end of the session: the view's edit is saved without asking.
    void SavePendingEdit() override;
    bool OnKeyDown(UINT key) override;
    void OnSize(int width, int height) override;
    void OnTimer(UINT_PTR id) override;
    void OnEngineMessage(uint32_t code, const void* data, size_t length) override;
    void OnChildNotification(int id, WPARAM wParam, LPARAM lParam);

    // The options sheet on a page (0 to 3); afterwards the business options are reloaded, the
    // title refreshed and the current view refilled.
    virtual bool ShowOptions(int page);
    // Event reminders now: the tray balloon when an event is due.
    void RunEventReminders();
    // The tray icon's balloon (no title, shown 15 seconds).
    virtual void ShowTrayBalloon(const wchar_t* text);

    // False (and the view stays) when the current view refuses to leave its pending edit.
    bool SwitchToView(ViewKind kind);
    // The title and the status bar's second part from the active business's company name.
    void RefreshTitle();
    // The layout of the client area (also when the current view or the info bar changes).
    void Layout();

    BusinessOptions& Options() { return m_options; }
    // Null once the teardown has begun.
    LServiceEngineProxy* ServiceProxy() const { return m_serviceProxy.get(); }
    InfoBar& Bar() { return m_infoBar; }
    // The filter in lower case; empty for none.
    const wchar_t* FilterText() const { return m_filter; }
    bool IsInitialised() const { return m_initialised; }
    MainView* CurrentView() const { return m_current; }
    MainView* View(ViewKind kind) const { return m_views[int(kind)].get(); }
    bool AsksExitRating() const { return m_askExitRating; }
    void SetAskExitRating(bool ask) { m_askExitRating = ask; }
    // The clock of the reminders (tests set their own).
    void SetReminderClock(void (*clock)(SYSTEMTIME* now)) { m_clock = clock; }
    // What hands the reminder balloon to the shell's tray (tests keep what it is given).
    using TrayNotifier = BOOL(WINAPI*)(DWORD message, PNOTIFYICONDATAW data);
    void SetTrayNotifier(TrayNotifier notify) { m_trayNotify = notify; }

private:
    void ApplyWorkingFolder();
    void BuildMenuBar();
    void BuildCommandBar();
    void BuildTaskPane();
    void SaveTaskPaneStates();
    void CreateFilterRow();
    // A view left without a record window is an empty pane.
    void AttachEmptyViews();
    void EnsureViewWindow(MainView* view);
    void SetupStatusBar();
    ViewKind FirstViewKind() const;
    void ShowFilterRow(bool show);
    void OnFilterChanged();
    void ClearFilter();
    // After a filter change: the current view's list refilled, its shown record kept.
    void RefilterCurrentView();
    void RefillCurrentView();
    void OnNewRecordCommand(int commandId);
    void OnBusinessesCommand();
    void OnRestoreCommand();
    // MultipleBusiness\WorkingFolder follows the active business when it moved.
    void StoreWorkingFolderIfChanged(const wchar_t* before);
    void OpenWebAccess();
    void OpenDashboardItem(int section, WPARAM id);
    void ApplyWebAccessSwitch();
    void RestartWebServer();
    // The restart waits while a job holds the frame busy.
    void RestartWebServerWhenIdle();
    void OnStatusBarClick(const NMHDR* header);
    // Saves the current view's edit; with force it never refuses.
    bool SaveCurrentEdit(bool force);

    BusinessOptions m_options;
    std::unique_ptr<MainView> m_views[kViewCount];
    LExplorerBar m_taskPane;
    std::unique_ptr<LServiceEngineProxy> m_serviceProxy;
    LBackgroundPainter m_background;
    LToolTipHolder m_toolTips;
    InfoBar m_infoBar;
    LSystemScheduledTasks m_scheduledTasks;
    MainView* m_current = nullptr;
    ViewKind m_currentKind = ViewKind::kDashboard;
    wchar_t m_filter[kFilterSize] = {};
    bool m_initialised = false;
    bool m_askExitRating = false;
    int m_deferredExitCommand = 0;
    void (*m_clock)(SYSTEMTIME* now) = GetLocalTime;
    TrayNotifier m_trayNotify = Shell_NotifyIconW;
};
