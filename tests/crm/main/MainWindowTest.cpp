// The socket headers go before anything that brings in windows.h.
#include "quarn/net/NetAddress.h"
#include "quarn/system/NetworkHelpers.h"

#include "MainWindowFixture.h"

#include "crm/records/RecordFields.h"
#include "quarn/store/LRecord.h"
#include "quarn/report/PrintPreview.h"
#include "quarn/settings/Settings.h"
#include "quarn/store/LRecordIterator.h"
#include "quarn/ui/ControlAddons.h"
#include "quarn/ui/frame/FrameMenus.h"
#include "quarn/ui/progress/LProgressDialog.h"
#include "support/WindowTestSupport.h"

namespace {

// A long job under a progress dialog: while it runs, the reminders timer fires and the user
// asks to exit; what the main window had done by then is noted before the job returns.
class ReminderAndExitJob : public LProgressDialog {
public:
    ReminderAndExitJob(TestMainWindow* window, HWND frame)
        : LProgressDialog(L"Long job"), m_mainWindow(window), m_frame(frame) {}
    void RunJob() override {
        SetTimer(m_frame, kRemindersTimer, 0, nullptr);
        PostMessageW(m_frame, WM_COMMAND, kCmdExitTurnOff, 0);
        Sleep(1500);
        balloonsWhileRunning = m_mainWindow->balloons.size();
        askedWhileRunning = FindProcessWindow(L"Confirm Exit") != nullptr;
    }
    size_t balloonsWhileRunning = 0;
    bool askedWhileRunning = false;

private:
    TestMainWindow* m_mainWindow;
    HWND m_frame;
};

} // namespace

TEST_F(MainWindowTest, TitleAndStatusBarNameTheCompany) {
    PutRecord(L"Misc", L"Company", "Name=Acme%20Ltd&Address=1%20High%20Street");
    Start();
    EXPECT_EQ(Title(), L"Corvane Customer Database [Acme Ltd]");
    EXPECT_EQ(StatusText(1), L"Company Profile: Acme Ltd");
    EXPECT_EQ(StatusText(0), L"Corvane Customer Database 3.01");
    // The own company became an account at the start.
    LRecordIterator accounts(m_root.Join(L"Accounts").c_str());
    ASSERT_TRUE(accounts.current.IsBound());
    wchar_t name[260];
    EXPECT_STREQ(accounts.current.GetString(name, kAccountName, L""), L"Acme Ltd");
}

TEST_F(MainWindowTest, TitleWithoutCompanyNameAsksForOne) {
    Start();
    EXPECT_EQ(Title(), L"Corvane Customer Database [[Change the company name]]");
}

TEST_F(MainWindowTest, ChildNotificationRefreshesTheTitle) {
    PutRecord(L"Misc", L"Company", "Name=Old");
    Start();
    PutRecord(L"Misc", L"Company", "Name=New%20Name");
    SendMessageW(m_handle, kChildNotifyBase + kNotifyRefreshTitle, 0, 0);
    EXPECT_EQ(Title(), L"Corvane Customer Database [New Name]");
}

TEST_F(MainWindowTest, MenusShowTheirShortcuts) {
    Start();
    HMENU bar = Menu();
    ASSERT_NE(bar, nullptr);
    std::vector<std::wstring> tools = MenuTexts(FindPopup(bar, L"&Tools"));
    std::vector<std::wstring> expectedTools = {L"&Options...\tCtrl+O",
                                               L"Open &Web Access\tCtrl+W",
                                               L"Import contacts from Outlook",
                                               L"",
                                               L"Import from CSV\tCtrl+I",
                                               L"Export to CSV\tCtrl+E",
                                               L"",
                                               L"&Backup Data...",
                                               L"&Restore Data..."};
    EXPECT_EQ(tools, expectedTools);
    std::vector<std::wstring> file = MenuTexts(FindPopup(bar, L"Corvane"));
    ASSERT_GE(file.size(), 4u);
    EXPECT_EQ(file[0], L"New Record\tCtrl+N");
    EXPECT_EQ(file[1], L"Delete Current Record\tCtrl+D");
    EXPECT_EQ(file[3], L"Multiple &Businesses...");
    // The frame adds its exit commands to the first menu and appends Help.
    EXPECT_EQ(file.back(), L"Exit (Turn Off)");
    EXPECT_NE(FindPopup(bar, L"Help"), nullptr);
    EXPECT_EQ(FindPopup(bar, L"Placeholder"), nullptr);
}

TEST_F(MainWindowTest, CloseHidesTheWindowAndTheProgramStays) {
    Start();
    SendMessageW(m_handle, WM_CLOSE, 0, 0);
    PumpFor(100);
    EXPECT_TRUE(IsWindow(m_handle));
    EXPECT_FALSE(IsWindowVisible(m_handle));
    SendMessageW(m_handle, kActivationRequestMessage, 0, 0);
    EXPECT_TRUE(IsWindowVisible(m_handle));
}

TEST_F(MainWindowTest, ExitTurnOffAsksAndCancelKeepsTheWindow) {
    Start();
    std::vector<std::wstring> captions;
    std::wstring text;
    WhenWindowShows(L"Confirm Exit", [&](HWND box) {
        captions = CaptionsOf(box);
        SaveWindowScreenshot(box, "main-window-confirm-exit");
        ClickButton(FindButton(box, L"Cancel"));
    });
    SendMessageW(m_handle, WM_COMMAND, kCmdExitTurnOff, 0);
    PumpFor(300);
    std::vector<std::wstring> expected = {L"Continue in Background", L"Close Program", L"Cancel"};
    EXPECT_EQ(captions, expected);
    EXPECT_TRUE(IsWindow(m_handle));
    EXPECT_TRUE(IsWindowVisible(m_handle));
}

TEST_F(MainWindowTest, ExitTurnOffContinueInBackgroundHidesTheWindow) {
    Start();
    WhenWindowShows(L"Confirm Exit",
                    [](HWND box) { ClickButton(FindButton(box, L"Continue in Background")); });
    SendMessageW(m_handle, WM_COMMAND, kCmdExitTurnOff, 0);
    PumpFor(300);
    EXPECT_TRUE(IsWindow(m_handle));
    EXPECT_FALSE(IsWindowVisible(m_handle));
}

TEST_F(MainWindowTest, ExitTurnOffCloseProgramSavesTheEditAndDestroysTheWindow) {
    Start();
    WhenWindowShows(L"Confirm Exit",
                    [](HWND box) { ClickButton(FindButton(box, L"Close Program")); });
    SendMessageW(m_handle, WM_COMMAND, kCmdExitTurnOff, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(m_handle); }, 20000));
    RecordingView& view = View(ViewKind::kAccounts);
    ASSERT_GE(view.saves.size(), 2u);
    EXPECT_FALSE(view.saves.front()); // asked before the question
    EXPECT_TRUE(view.saves.back());   // forced by the exit request and the destruction
}

TEST_F(MainWindowTest, ChildNotificationEndsTheProgram) {
    Start();
    PostMessageW(m_handle, kChildNotifyBase + kNotifyEndProgram, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(m_handle); }, 20000));
}

TEST_F(MainWindowTest, ExitTurnOffWithAnInvalidEditKeepsTheWindowWithoutAsking) {
    Start();
    View(ViewKind::kAccounts).refuseSave = true;
    bool asked = false;
    RunSoon([&] { asked = FindProcessWindow(L"Confirm Exit") != nullptr; }, 500);
    SendMessageW(m_handle, WM_COMMAND, kCmdExitTurnOff, 0);
    PumpFor(800);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(IsWindowVisible(m_handle));
}

TEST_F(MainWindowTest, EndOfSessionSavesTheEditWithoutRefusal) {
    Start();
    RecordingView& view = View(ViewKind::kAccounts);
    view.refuseSave = true;
    LRESULT allowed = SendMessageW(m_handle, WM_QUERYENDSESSION, 0, 0);
    EXPECT_TRUE(allowed);
    ASSERT_FALSE(view.saves.empty());
    EXPECT_TRUE(view.saves.back());
}

TEST_F(MainWindowTest, ExitWaitsWhileAJobRuns) {
    Start();
    bool askedWhileBusy = false;
    bool askedAfter = false;
    {
        LFrameBusyScope busy;
        SendMessageW(m_handle, WM_COMMAND, kCmdExitTurnOff, 0);
        PumpFor(1200);
        askedWhileBusy = FindProcessWindow(L"Confirm Exit") != nullptr;
    }
    // The exit tries again every 500 ms: the check starts inside the box's loop.
    WhenWindowShows(
        L"Confirm Exit",
        [&](HWND box) {
            askedAfter = true;
            ClickButton(FindButton(box, L"Cancel"));
        });
    PumpUntil([&] { return askedAfter; }, 20000);
    EXPECT_FALSE(askedWhileBusy);
    EXPECT_TRUE(askedAfter);
}

TEST_F(MainWindowTest, RemindersAndExitWaitForAJobUnderAProgressDialog) {
    PutRecord(L"CalendarNotes", L"1",
              "CalendarNoteName=Call%20Bob&CalendarNoteStatus=Planned&"
              "CalendarNoteReminder=15&CalendarNoteDateTimeStart=2026-03-14%2010:10:00");
    Start();
    m_window->SetReminderClock([](SYSTEMTIME* now) { *now = {2026, 3, 6, 14, 10, 0, 0, 0}; });
    ReminderAndExitJob job(m_window.get(), m_handle);
    job.Run(m_handle);
    EXPECT_EQ(job.balloonsWhileRunning, 0u);
    EXPECT_FALSE(job.askedWhileRunning);

    // Both try again every 500 ms once the job has returned.
    bool askedAfter = false;
    WhenWindowShows(L"Confirm Exit", [&](HWND box) {
        askedAfter = true;
        ClickButton(FindButton(box, L"Cancel"));
    });
    EXPECT_TRUE(PumpUntil([&] { return askedAfter && !m_window->balloons.empty(); }, 20000));
    ASSERT_EQ(m_window->balloons.size(), 1u);
    EXPECT_EQ(m_window->balloons[0],
              L"\"Call Bob\" will start at 2026-03-14 10:10:00\r\nEvent Reminder");
    EXPECT_TRUE(IsWindowVisible(m_handle));
}

TEST_F(MainWindowTest, PrintPreviewAnswersWithTheMainWindowsPartsWhileItExists) {
    Start();
    EXPECT_EQ(&PrintPreviewFrameParts(), &m_window->parts);
    DestroyWindow(m_handle);
    EXPECT_NE(&PrintPreviewFrameParts(), &m_window->parts);
}

TEST_F(MainWindowTest, WithAccountsOnlyTheAccountViewIsChosen) {
    PutRecord(L"Accounts", L"1", "AccountName=Alpha");
    Start();
    EXPECT_EQ(m_window->CurrentView(), m_window->View(ViewKind::kAccounts));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(m_handle, kFilterEditId)));
    EXPECT_EQ(View(ViewKind::kAccounts).fills, 1);
}

TEST_F(MainWindowTest, OnlyTheFirstViewIsMadeAndFilledBeforeTheWindowShowsTheOthersWhenShown) {
    PutRecord(L"Accounts", L"1", "AccountName=Alpha");
    Start();
    EXPECT_EQ(View(ViewKind::kAccounts).shownAtFill, std::vector<bool>({false}));
    for (ViewKind kind : {ViewKind::kDashboard, ViewKind::kContacts, ViewKind::kLeads,
                          ViewKind::kTodos, ViewKind::kEvents})
        EXPECT_EQ(View(kind).ViewWindow(), nullptr) << int(kind);
    SendMessageW(m_handle, WM_COMMAND, kCmdDashboardView + int(ViewKind::kTodos), 0);
    ASSERT_NE(View(ViewKind::kTodos).ViewWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(View(ViewKind::kTodos).ViewWindow()));
    EXPECT_EQ(View(ViewKind::kTodos).mainWindow, m_window.get());
    EXPECT_EQ(View(ViewKind::kTodos).shownAtFill, std::vector<bool>({true}));
}

TEST_F(MainWindowTest, AnEventChoosesTheDashboard) {
    PutRecord(L"Accounts", L"1", "AccountName=Alpha");
    PutRecord(L"CalendarNotes", L"1", "CalendarNoteName=Meeting");
    Start();
    EXPECT_EQ(m_window->CurrentView(), m_window->View(ViewKind::kDashboard));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_handle, kFilterEditId)));
}

TEST_F(MainWindowTest, ViewCommandsSwitchAndARefusedEditKeepsTheView) {
    Start();
    SendMessageW(m_handle, WM_COMMAND, kCmdDashboardView + 2, 0);
    EXPECT_EQ(m_window->CurrentView(), m_window->View(ViewKind::kContacts));
    EXPECT_TRUE(IsWindowVisible(View(ViewKind::kContacts).ViewWindow()));
    EXPECT_FALSE(IsWindowVisible(View(ViewKind::kAccounts).ViewWindow()));
    EXPECT_EQ(m_window->CommandBar().CurrentGroup(), 1 + int(ViewKind::kContacts));

    View(ViewKind::kContacts).refuseSave = true;
    SendMessageW(m_handle, WM_COMMAND, kCmdDashboardView + 4, 0);
    EXPECT_EQ(m_window->CurrentView(), m_window->View(ViewKind::kContacts));
    EXPECT_EQ(m_window->CommandBar().CurrentGroup(), 1 + int(ViewKind::kContacts));
}

TEST_F(MainWindowTest, NewEventFromTheTaskPaneSwitchesAndPassesNew) {
    Start();
    SendMessageW(m_handle, WM_COMMAND, kCmdNewAccount + 4, 0);
    EXPECT_EQ(m_window->CurrentView(), m_window->View(ViewKind::kEvents));
    EXPECT_EQ(m_window->CommandBar().CurrentGroup(), 1 + int(ViewKind::kEvents));
    std::vector<int> expected = {kCmdNewRecord};
    EXPECT_EQ(View(ViewKind::kEvents).commands, expected);
}

TEST_F(MainWindowTest, CtrlNRunsNewRecordOnTheCurrentView) {
    Start();
    EXPECT_TRUE(m_window->OnKeyDown('N' | kKeyCtrl));
    EXPECT_FALSE(m_window->OnKeyDown('Q' | kKeyCtrl));
    std::vector<int> expected = {kCmdNewRecord};
    EXPECT_EQ(View(ViewKind::kAccounts).commands, expected);
}

TEST_F(MainWindowTest, FilterKeepsItsTextAndThePromptIsNoFilter) {
    Start();
    HWND edit = GetDlgItem(m_handle, kFilterEditId);
    RecordingView& view = View(ViewKind::kAccounts);
    int fillsBefore = view.fills;
    EXPECT_TRUE(IsEditPromptActive(edit)); // the grey prompt while empty
    EXPECT_STREQ(m_window->FilterText(), L"");

    SetWindowTextW(edit, L"ACme");
    EXPECT_STREQ(m_window->FilterText(), L"acme");
    EXPECT_EQ(TextOf(edit), L"ACme");
    EXPECT_EQ(view.fills, fillsBefore + 1);
    // The record the view shows stays shown through a filter change.
    EXPECT_EQ(view.clears, 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(m_handle, kClearButtonId)));

    SetWindowTextW(edit, L"acME"); // the same filter in other letters
    EXPECT_EQ(view.fills, fillsBefore + 1);

    SetWindowTextW(edit, kFilterPrompt);
    EXPECT_STREQ(m_window->FilterText(), L"acme");
    EXPECT_EQ(view.fills, fillsBefore + 1);

    SendMessageW(m_handle, WM_COMMAND, kCmdClearFilter, 0);
    EXPECT_STREQ(m_window->FilterText(), L"");
    EXPECT_EQ(view.fills, fillsBefore + 2);
    EXPECT_EQ(view.clears, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(m_handle, kClearButtonId)));
}

TEST_F(MainWindowTest, DashboardItemOpensTheRecordInItsView) {
    Start();
    SendMessageW(m_handle, kChildNotifyBase + kNotifyOpenDashboardItem, kSectionNewLeads, 7);
    EXPECT_EQ(m_window->CurrentView(), m_window->View(ViewKind::kLeads));
    EXPECT_EQ(m_window->CommandBar().CurrentGroup(), 4);
}

TEST_F(MainWindowTest, CommandsOfPartsNotBuiltSaySo) {
    Start();
    struct Case {
        int command;
    } cases[] = {{kCmdOptions},    {kCmdBackup},         {kCmdRestore},      {kCmdImportContacts},
                 {kCmdBusinesses}, {kCmdFirstCompanion}, {kCmdOpenWebAccess}};
    for (const Case& c : cases) {
        std::wstring text;
        WhenWindowShows(L"Corvane Customer Database", [&](HWND box) {
            // The task dialog's text sits in a child; read every child's text.
            EnumChildWindows(
                box,
                [](HWND child, LPARAM out) {
                    std::wstring t = TextOf(child);
                    if (t.find(L"not available") != std::wstring::npos)
                        *reinterpret_cast<std::wstring*>(out) = t;
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&text));
            ClickButton(ButtonsOf(box).at(0));
        });
        SendMessageW(m_handle, WM_COMMAND, WPARAM(c.command), 0);
        PumpFor(200);
        EXPECT_EQ(text, L"This feature is not available in this build.") << c.command;
    }
}

TEST_F(MainWindowTest, ClickOnTheCompanyProfileOpensTheBusinesses) {
    Start();
    std::wstring text;
    WhenWindowShows(L"Corvane Customer Database", [&](HWND box) {
        text = L"shown";
        ClickButton(ButtonsOf(box).at(0));
    });
    NMMOUSE click = {};
    click.hdr.hwndFrom = m_window->StatusBar().window;
    click.hdr.idFrom = UINT_PTR(-1);
    click.hdr.code = NM_RCLICK;
    click.dwItemSpec = 1;
    SendMessageW(m_handle, WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    EXPECT_TRUE(PumpUntil([&] { return !text.empty(); }, 20000));
}

TEST_F(MainWindowTest, OpenWebAccessOpensTheServersAddress) {
    EnsureWinsock();
    wchar_t host[260] = L"";
    ASSERT_TRUE(GetHostNameWide(host));
    PutRecord(L"WebAccounts", L"1", "WebAccountEmail=a%40b.example");
    WriteSettingBool(L"WebServer", L"Enabled", true);
    Start();
    struct Case {
        int port;
        std::wstring url;
    } cases[] = {{80, std::wstring(L"http://") + host},
                 {8080, std::wstring(L"http://") + host + L":8080"}};
    for (const Case& c : cases) {
        WriteSettingInt(L"WebServer", L"Port", c.port);
        LShellOpenRecorder opened;
        SendMessageW(m_handle, WM_COMMAND, kCmdOpenWebAccess, 0);
        ASSERT_EQ(opened.opened.size(), 1u) << c.port;
        EXPECT_EQ(opened.opened[0], c.url);
    }
}
