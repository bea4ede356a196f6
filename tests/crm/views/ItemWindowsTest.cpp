#include "RecordViewsFixture.h"

#include "crm/records/RecordFields.h"
#include "crm/views/EventListWindow.h"
#include "crm/views/HomePage.h"
#include "crm/views/LeadListWindow.h"
#include "crm/views/TodoListWindow.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

namespace {

class ItemWindowsTest : public RecordViewsTest {
protected:
    HWND Events() { return ViewWindow(ViewKind::kEvents); }
    HWND Todos() { return ViewWindow(ViewKind::kTodos); }
    void Show(ViewKind kind, int message, int id) {
        SwitchTo(kind);
        SendMessageW(ViewWindow(kind), kChildNotifyBase + UINT(message), WPARAM(id), 0);
        PumpFor(50);
    }
    // A double click on the row of the dashboard section that lists the record.
    void DoubleClickOnDashboard(int section, const wchar_t* id) {
        SwitchTo(ViewKind::kDashboard);
        HomePage& home = ViewOf<HomePage>(ViewKind::kDashboard);
        HWND page = home.Section(section).Handle();
        int listId = home.Section(section).Kind().listId;
        HWND list = GetDlgItem(page, listId);
        int row = -1;
        wchar_t cell[260];
        for (int i = 0; i < ListView_GetItemCount(list); ++i) {
            ListView_GetItemText(list, i, 0, cell, 260);
            if (std::wstring(cell) == id)
                row = i;
        }
        ASSERT_GE(row, 0) << "the dashboard does not list the record";
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        NMITEMACTIVATE activate = {};
        activate.hdr = {list, UINT_PTR(listId), UINT(NM_DBLCLK)};
        activate.iItem = row;
        SendMessageW(page, WM_NOTIFY, WPARAM(listId), reinterpret_cast<LPARAM>(&activate));
        PumpFor(100);
    }
};

} // namespace

TEST_F(ItemWindowsTest, RemoveReminderSetsBothReminderFieldsToMinusOne) {
    PutRecord(L"CalendarNotes", L"1",
              "CalendarNoteName=Review&CalendarNoteDateTimeStart=2030-01-02%2010%3A00%3A00&"
              "CalendarNoteReminderDisplay=15&CalendarNoteReminder=15");
    Start();
    Show(ViewKind::kEvents, kEventShowMessage, 1);
    ASSERT_EQ(ControlText(Events(), kEventReminderId), L"15");
    Command(kCmdEventRemoveReminder);
    EXPECT_EQ(Field(L"CalendarNotes", L"1", kCalendarNoteReminder), L"-1");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", kCalendarNoteReminderDisplay), L"-1");
    EXPECT_EQ(ControlText(Events(), kEventReminderId), L"");
    EXPECT_EQ(ColumnTexts(Events(), kEventListId, kEventColReminder),
              std::vector<std::wstring>{L""});
}

TEST_F(ItemWindowsTest, NewEventStoresTheShownPlannedStatusAndItsStart) {
    Start();
    SwitchTo(ViewKind::kEvents);
    Command(kCmdEntityNew);
    ASSERT_EQ(ControlText(Events(), kEventStatusId), L"Planned");
    TypeText(Events(), kEventTopicId, L"Kick-off");
    std::vector<std::wstring> events = RecordIds(L"CalendarNotes");
    ASSERT_EQ(events.size(), 1u);
    const wchar_t* id = events[0].c_str();
    EXPECT_EQ(Field(L"CalendarNotes", id, kCalendarNoteName), L"Kick-off");
    EXPECT_EQ(Field(L"CalendarNotes", id, kCalendarNoteStatus), L"Planned");
    EXPECT_EQ(Field(L"CalendarNotes", id, kCalendarNoteDateTimeStart).size(), 19u);
    EXPECT_EQ(ColumnTexts(Events(), kEventListId, kEventColStatus),
              std::vector<std::wstring>{L"Planned"});
}

TEST_F(ItemWindowsTest, ReminderForAPastStartKeepsTheMinutesButDoesNotFire) {
    PutRecord(L"CalendarNotes", L"1",
              "CalendarNoteName=Old&CalendarNoteDateTimeStart=2001-01-02%2010%3A00%3A00");
    PutRecord(L"CalendarNotes", L"2",
              "CalendarNoteName=Future&CalendarNoteDateTimeStart=2035-01-02%2010%3A00%3A00");
    Start();
    for (int id : {1, 2}) {
        Show(ViewKind::kEvents, kEventShowMessage, id);
        TypeText(Events(), kEventReminderId, L"30");
    }
    EXPECT_EQ(Field(L"CalendarNotes", L"1", kCalendarNoteReminderDisplay), L"30");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", kCalendarNoteReminder), L"0");
    EXPECT_EQ(Field(L"CalendarNotes", L"2", kCalendarNoteReminderDisplay), L"30");
    EXPECT_EQ(Field(L"CalendarNotes", L"2", kCalendarNoteReminder), L"30");
}

TEST_F(ItemWindowsTest, EventFieldsWaitForTheTopic) {
    Start();
    SwitchTo(ViewKind::kEvents);
    Command(kCmdEntityNew);
    TypeText(Events(), kEventDescriptionId, L"Agenda");
    EXPECT_TRUE(RecordIds(L"CalendarNotes").empty());
    EXPECT_NE(ViewOf<EventListWindow>(ViewKind::kEvents).BalloonTip(), nullptr);
    ViewOf<EventListWindow>(ViewKind::kEvents).CloseBalloonTip();
}

TEST_F(ItemWindowsTest, ChangingTheReferTypeRefersTheEventToTheFirstName) {
    PutRecord(L"Contacts", L"1", "ContactFirstName=Ann&ContactLastName=Lee");
    PutRecord(L"Contacts", L"2", "ContactFirstName=Bo");
    PutRecord(L"CalendarNotes", L"1", "CalendarNoteName=Call");
    Start();
    Show(ViewKind::kEvents, kEventShowMessage, 1);
    ChooseItem(Events(), kEventReferTypeId, L"Contact");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", kCalendarNoteRelatedToType), L"2");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", kCalendarNoteRelatedToID), L"1");
    ChooseItem(Events(), kEventReferNameId, L"Bo");
    // A later save of everything pending keeps the chosen name.
    SetTextOnly(Events(), kEventReminderId, L"45");
    ASSERT_TRUE(ViewOf<EventListWindow>(ViewKind::kEvents).IsPending());
    ASSERT_TRUE(ViewOf<EventListWindow>(ViewKind::kEvents).SavePending());
    EXPECT_EQ(Field(L"CalendarNotes", L"1", kCalendarNoteRelatedToID), L"2");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", kCalendarNoteReminderDisplay), L"45");
}

TEST_F(ItemWindowsTest, NegativePriorityIsStoredAsZero) {
    PutRecord(L"Todos", L"1", "TodoName=Call&TodoPriority=4");
    Start();
    Show(ViewKind::kTodos, kTodoShowMessage, 1);
    TypeText(Todos(), kTodoPriorityId, L"-5");
    EXPECT_EQ(Field(L"Todos", L"1", kTodoPriority), L"0");
    // The cell shows what was typed until the list is filled again.
    EXPECT_EQ(ColumnTexts(Todos(), kTodoListId, kTodoColPriority),
              std::vector<std::wstring>{L"-5"});
    ViewOf<TodoListWindow>(ViewKind::kTodos).FillList();
    EXPECT_EQ(ColumnTexts(Todos(), kTodoListId, kTodoColPriority), std::vector<std::wstring>{L"0"});
}

TEST_F(ItemWindowsTest, EmptyPriorityBoxKeepsTheStoredPriority) {
    PutRecord(L"Todos", L"1", "TodoName=Call&TodoPriority=7");
    Start();
    Show(ViewKind::kTodos, kTodoShowMessage, 1);
    ASSERT_EQ(ControlText(Todos(), kTodoPriorityId), L"7");
    TypeText(Todos(), kTodoPriorityId, L"");
    EXPECT_EQ(Field(L"Todos", L"1", kTodoPriority), L"7");
    Show(ViewKind::kTodos, kTodoShowMessage, 1);
    EXPECT_EQ(ControlText(Todos(), kTodoPriorityId), L"7");
}

TEST_F(ItemWindowsTest, PrioritySortPutsNineBeforeTen) {
    PutRecord(L"Todos", L"1", "TodoName=A&TodoPriority=10");
    PutRecord(L"Todos", L"2", "TodoName=B&TodoPriority=9");
    PutRecord(L"Todos", L"3", "TodoName=C&TodoPriority=100");
    Start();
    SwitchTo(ViewKind::kTodos);
    HWND list = GetDlgItem(Todos(), kTodoListId);
    NMLISTVIEW click = {};
    click.hdr = {list, UINT_PTR(kTodoListId), UINT(LVN_COLUMNCLICK)};
    click.iItem = -1;
    click.iSubItem = kTodoColPriority;
    SendMessageW(Todos(), WM_NOTIFY, WPARAM(kTodoListId), reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(ColumnTexts(Todos(), kTodoListId, kTodoColPriority),
              (std::vector<std::wstring>{L"9", L"10", L"100"}));
}

TEST_F(ItemWindowsTest, NewTodoWaitsForItsTaskAndThenTakesTheOtherFields) {
    Start();
    SwitchTo(ViewKind::kTodos);
    Command(kCmdEntityNew);
    TypeText(Todos(), kTodoPriorityId, L"3");
    EXPECT_TRUE(RecordIds(L"Todos").empty());
    TypeText(Todos(), kTodoTaskId, L"Send offer");
    TypeText(Todos(), kTodoPriorityId, L"3");
    ChooseItem(Todos(), kTodoStatusId, L"Open");
    std::vector<std::wstring> todos = RecordIds(L"Todos");
    ASSERT_EQ(todos.size(), 1u);
    EXPECT_EQ(Field(L"Todos", todos[0].c_str(), kTodoName), L"Send offer");
    EXPECT_EQ(Field(L"Todos", todos[0].c_str(), kTodoPriority), L"3");
    EXPECT_EQ(Field(L"Todos", todos[0].c_str(), kTodoStatus), L"Open");
}

TEST_F(ItemWindowsTest, DashboardOpensATodoEvenWhenTheFilterHidesIt) {
    PutRecord(L"Todos", L"1", "TodoName=Alpha&TodoStatus=Open&TodoPriority=2");
    PutRecord(L"Todos", L"5",
              "TodoName=Call%20the%20bank&TodoStatus=Open&TodoPriority=8&"
              "TodoDescription=Loan%20terms");
    Start();
    SwitchTo(ViewKind::kTodos);
    TypeFilter(L"alpha");
    ASSERT_EQ(ColumnTexts(Todos(), kTodoListId, 0), std::vector<std::wstring>{L"Alpha"});
    DoubleClickOnDashboard(0, L"5");
    ASSERT_EQ(m_window->CurrentView(), m_window->View(ViewKind::kTodos));
    EXPECT_EQ(ControlText(Todos(), kTodoTaskId), L"Call the bank");
    EXPECT_EQ(ControlText(Todos(), kTodoPriorityId), L"8");
    EXPECT_EQ(ControlText(Todos(), kTodoDescriptionId), L"Loan terms");
    EXPECT_STREQ(ViewOf<TodoListWindow>(ViewKind::kTodos).ShownId(), L"5");
    // A field saved now goes to the record shown.
    TypeText(Todos(), kTodoPriorityId, L"9");
    EXPECT_EQ(Field(L"Todos", L"5", kTodoPriority), L"9");
}

TEST_F(ItemWindowsTest, DashboardOpensAnEventEvenWhenTheFilterHidesIt) {
    PutRecord(L"CalendarNotes", L"1",
              "CalendarNoteName=Alpha&CalendarNoteStatus=Planned&"
              "CalendarNoteDateTimeStart=2035-03-04%2009%3A30%3A00");
    PutRecord(L"CalendarNotes", L"3",
              "CalendarNoteName=Board%20meeting&CalendarNoteStatus=Planned&"
              "CalendarNoteType=Meeting&CalendarNoteDuration=01%3A30&"
              "CalendarNoteDateTimeStart=2035-03-05%2014%3A00%3A00&CalendarNoteReminderDisplay=20");
    Start();
    SwitchTo(ViewKind::kEvents);
    TypeFilter(L"alpha");
    ASSERT_EQ(ColumnTexts(Events(), kEventListId, 0), std::vector<std::wstring>{L"Alpha"});
    DoubleClickOnDashboard(1, L"3");
    ASSERT_EQ(m_window->CurrentView(), m_window->View(ViewKind::kEvents));
    EXPECT_EQ(ControlText(Events(), kEventTopicId), L"Board meeting");
    EXPECT_EQ(ControlText(Events(), kEventTypeId), L"Meeting");
    EXPECT_EQ(ControlText(Events(), kEventStatusId), L"Planned");
    EXPECT_EQ(ControlText(Events(), kEventReminderId), L"20");
    SYSTEMTIME start = {};
    DateTime_GetSystemtime(GetDlgItem(Events(), kEventStartId), &start);
    EXPECT_EQ(start.wDay, 5);
    EXPECT_EQ(start.wHour, 14);
    SYSTEMTIME duration = {};
    DateTime_GetSystemtime(GetDlgItem(Events(), kEventDurationId), &duration);
    EXPECT_EQ(duration.wHour, 1);
    EXPECT_EQ(duration.wMinute, 30);
}

TEST_F(ItemWindowsTest, DashboardOpensANewLeadCreatedInTheLeadView) {
    Start();
    SwitchTo(ViewKind::kLeads);
    LeadListWindow& leads = ViewOf<LeadListWindow>(ViewKind::kLeads);
    Command(kCmdEntityNew);
    TypeText(leads.Panel().Handle(), kLeadFirstNameEdit, L"Dora");
    std::vector<std::wstring> ids = RecordIds(L"Leads");
    ASSERT_EQ(ids.size(), 1u);
    Command(kCmdEntityNew);
    TypeFilter(L"zzz");
    // The stored "New" puts it on the dashboard, which opens it.
    DoubleClickOnDashboard(2, ids[0].c_str());
    ASSERT_EQ(m_window->CurrentView(), m_window->View(ViewKind::kLeads));
    EXPECT_EQ(ControlText(leads.Panel().Handle(), kLeadFirstNameEdit), L"Dora");
    EXPECT_EQ(ControlText(leads.Panel().Handle(), kLeadStatusList), L"New");
}

TEST_F(ItemWindowsTest, NewIsOfferedAgainAfterTheDashboard) {
    PutRecord(L"Todos", L"1", "TodoName=Call");
    Start();
    SwitchTo(ViewKind::kDashboard);
    EXPECT_FALSE(IsBarCommandEnabled(5, kCmdEntityNew));
    SwitchTo(ViewKind::kTodos);
    EXPECT_TRUE(IsBarCommandEnabled(5, kCmdEntityNew));
    SwitchTo(ViewKind::kDashboard);
    SwitchTo(ViewKind::kLeads);
    EXPECT_TRUE(IsBarCommandEnabled(4, kCmdEntityNew));
}

// The three views one after the other in one test, so that no other screenshot of these
// tests covers them.
TEST_F(ItemWindowsTest, Screenshots) {
    PutRecord(L"Accounts", L"2", "AccountName=Globex");
    PutRecord(L"Leads", L"1",
              "LeadFirstName=Ann&LeadLastName=Lee&LeadCompany=Globex&LeadStatus=New&"
              "LeadEmail=ann%40globex.example&LeadPrimaryAddress=1%20Main%20St");
    PutRecord(L"Leads", L"2", "LeadFirstName=Bo&LeadLastName=Diaz");
    PutRecord(L"Todos", L"1",
              "TodoName=Send%20offer&TodoStatus=Open&TodoPriority=2&"
              "TodoRelatedToType=1&TodoRelatedToID=2&TodoDescription=Prices");
    PutRecord(L"Todos", L"2", "TodoName=Call%20back&TodoStatus=Done&TodoPriority=10");
    PutRecord(L"CalendarNotes", L"1",
              "CalendarNoteName=Board%20meeting&CalendarNoteStatus=Planned&"
              "CalendarNoteType=Meeting&CalendarNoteDuration=01%3A30&"
              "CalendarNoteDateTimeStart=2035-03-05%2014%3A00%3A00&"
              "CalendarNoteReminderDisplay=20&CalendarNoteRelatedToType=1&"
              "CalendarNoteRelatedToID=2");
    Start();
    SetWindowPos(m_handle, nullptr, 0, 0, 1280, 900, SWP_NOZORDER);
    Show(ViewKind::kLeads, kLeadShowMessage, 1);
    PumpFor(300);
    EXPECT_TRUE(SaveWindowScreenshot(m_handle, "lead-view"));
    Show(ViewKind::kEvents, kEventShowMessage, 1);
    PumpFor(300);
    EXPECT_TRUE(SaveWindowScreenshot(m_handle, "event-view"));
    Show(ViewKind::kTodos, kTodoShowMessage, 1);
    PumpFor(300);
    // The shown to-do's row is the selected one.
    HWND list = GetDlgItem(Todos(), kTodoListId);
    int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    ASSERT_GE(row, 0);
    EXPECT_EQ(ColumnTexts(Todos(), kTodoListId, 0)[size_t(row)], L"Send offer");
    EXPECT_TRUE(SaveWindowScreenshot(m_handle, "todo-view"));
}

TEST_F(ItemWindowsTest, DeleteAsksWithTheKindsButtonsAndDeletesTheSelectedItems) {
    PutRecord(L"CalendarNotes", L"1", "CalendarNoteName=A");
    PutRecord(L"CalendarNotes", L"2", "CalendarNoteName=B");
    PutRecord(L"Todos", L"1", "TodoName=C");
    Start();
    SwitchTo(ViewKind::kEvents);
    SelectRows(Events(), kEventListId, {0, 1});
    std::vector<std::wstring> eventButtons;
    WhenWindowShows(L"Delete", [&](HWND box) {
        for (HWND button : ButtonsOf(box))
            eventButtons.push_back(TextOf(button));
        ClickButton(FindButton(box, L"Delete"));
    });
    Command(kCmdEntityDelete);
    EXPECT_EQ(eventButtons, (std::vector<std::wstring>{L"Delete", L"No"}));
    EXPECT_TRUE(RecordIds(L"CalendarNotes").empty());
    EXPECT_TRUE(ColumnTexts(Events(), kEventListId, 0).empty());

    SwitchTo(ViewKind::kTodos);
    SelectRows(Todos(), kTodoListId, {0});
    std::vector<std::wstring> todoButtons;
    WhenWindowShows(L"Delete", [&](HWND box) {
        for (HWND button : ButtonsOf(box))
            todoButtons.push_back(TextOf(button));
        ClickButton(FindButton(box, L"No"));
    });
    Command(kCmdEntityDelete);
    EXPECT_EQ(todoButtons, (std::vector<std::wstring>{L"Yes", L"No"}));
    EXPECT_TRUE(RecordExists(L"Todos", L"1"));
}

TEST_F(ItemWindowsTest, TheFilterFindsAccentedCapitalsInEveryList) {
    PutRecord(L"Accounts", L"2", "AccountName=%C3%89mile%20Zola");
    PutRecord(L"Accounts", L"3", "AccountName=Emile%20Plain");
    PutRecord(L"Todos", L"1", "TodoName=%C3%89mile%20Zola");
    PutRecord(L"Todos", L"2", "TodoName=Emile%20Plain");
    PutRecord(L"CalendarNotes", L"1", "CalendarNoteName=%C3%89mile%20Zola");
    PutRecord(L"CalendarNotes", L"2", "CalendarNoteName=Emile%20Plain");
    Start();
    const struct {
        ViewKind kind;
        int listId;
    } views[] = {
        {ViewKind::kAccounts, kAccountListId},
        {ViewKind::kTodos, kTodoListId},
        {ViewKind::kEvents, kEventListId},
    };
    for (const auto& view : views) {
        SwitchTo(view.kind);
        for (const wchar_t* filter : {L"\u00e9", L"\u00c9", L"\u00c9MILE", L"\u00e9mile z"}) {
            TypeFilter(filter);
            EXPECT_EQ(ColumnTexts(ViewWindow(view.kind), view.listId, 0),
                      std::vector<std::wstring>{L"\u00c9mile Zola"})
                << int(view.kind) << " " << filter;
        }
        TypeFilter(L"");
    }
}
