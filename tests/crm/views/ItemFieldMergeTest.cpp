// The to-do and event windows write only the fields the user changed: a flush of every field
// (New, as Ctrl+N gives it) keeps what another process wrote into the other fields of the
// shown item meanwhile, and an event's start is written only when its picker was changed.

#include "RecordViewsFixture.h"

#include "crm/records/RecordFields.h"
#include "crm/views/EventListWindow.h"
#include "crm/views/TodoListWindow.h"
#include "support/ChildProcess.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

namespace {

class ItemFieldMergeTest : public RecordViewsTest {
protected:
    HWND Events() { return ViewWindow(ViewKind::kEvents); }
    void Show(ViewKind kind, int message, int id) {
        SwitchTo(kind);
        SendMessageW(ViewWindow(kind), kChildNotifyBase + UINT(message), WPARAM(id), 0);
        PumpFor(50);
    }
    // Sets one field of a record from a second process, as the web service does.
    void SetFieldElsewhere(const wchar_t* table, const wchar_t* id, const wchar_t* name,
                           const wchar_t* value) {
        ChildProcess web;
        ASSERT_TRUE(web.Start(L"set_record_field", L"\"" + m_root.Join(table) + L"\" " + id + L" " +
                                                       name + L" " + value));
        ASSERT_EQ(web.Wait(10000), 0);
    }
};

} // namespace

TEST_F(ItemFieldMergeTest, AFlushOfEveryFieldKeepsAnotherProcesssChangeOfTheShownItem) {
    PutRecord(L"CalendarNotes", L"1",
              "CalendarNoteName=Review&CalendarNoteType=Unlisted%20type&"
              "CalendarNoteStatus=Planned&CalendarNoteDuration=01%3A30&"
              "CalendarNoteDateTimeStart=2035-03-05%2014%3A00%3A00&"
              "CalendarNoteReminderDisplay=20&CalendarNoteReminder=20");
    PutRecord(L"Todos", L"1", "TodoName=Call&TodoStatus=Unlisted%20status&TodoPriority=4");
    const struct {
        ViewKind kind;
        int message;
        const wchar_t* table;
        int editedId;
        const wchar_t* editedField;
        const wchar_t* otherField;
        // Fields the window shows otherwise than stored, which no flush may rewrite.
        std::vector<std::pair<const wchar_t*, const wchar_t*>> kept;
    } cases[] = {
        {ViewKind::kEvents,
         kEventShowMessage,
         L"CalendarNotes",
         kEventTopicId,
         kCalendarNoteName,
         kCalendarNoteDescription,
         {{kCalendarNoteType, L"Unlisted type"},
          {kCalendarNoteDateTimeStart, L"2035-03-05 14:00:00"},
          {kCalendarNoteReminder, L"20"}}},
        {ViewKind::kTodos,
         kTodoShowMessage,
         L"Todos",
         kTodoTaskId,
         kTodoName,
         kTodoDescription,
         {{kTodoStatus, L"Unlisted status"}, {kTodoPriority, L"4"}}},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        Show(c.kind, c.message, 1);
        SetFieldElsewhere(c.table, L"1", c.otherField, L"FromTheWeb");
        // Typed and not yet left; New flushes the window.
        SetTextOnly(ViewWindow(c.kind), c.editedId, L"Renamed");
        Command(kCmdEntityNew);
        PumpFor(50);
        EXPECT_EQ(Field(c.table, L"1", c.editedField), L"Renamed");
        EXPECT_EQ(Field(c.table, L"1", c.otherField), L"FromTheWeb");
        for (const auto& kept : c.kept)
            EXPECT_EQ(Field(c.table, L"1", kept.first), kept.second) << kept.first;
    }
}

TEST_F(ItemFieldMergeTest, AnEmptyOrUnreadableStartIsKeptWhenOtherFieldsAreSaved) {
    PutRecord(L"CalendarNotes", L"1", "CalendarNoteName=No%20start");
    PutRecord(L"CalendarNotes", L"2",
              "CalendarNoteName=Odd%20start&CalendarNoteDateTimeStart=soon");
    Start();
    for (int id : {1, 2}) {
        Show(ViewKind::kEvents, kEventShowMessage, id);
        TypeText(Events(), kEventReminderId, L"10");
        SetTextOnly(Events(), kEventTopicId, L"Renamed");
        Command(kCmdEntityNew);
        PumpFor(50);
    }
    EXPECT_EQ(Field(L"CalendarNotes", L"1", kCalendarNoteDateTimeStart), L"<absent>");
    EXPECT_EQ(Field(L"CalendarNotes", L"2", kCalendarNoteDateTimeStart), L"soon");
    for (const wchar_t* id : {L"1", L"2"}) {
        EXPECT_EQ(Field(L"CalendarNotes", id, kCalendarNoteName), L"Renamed") << id;
        EXPECT_EQ(Field(L"CalendarNotes", id, kCalendarNoteReminderDisplay), L"10") << id;
    }
}

TEST_F(ItemFieldMergeTest, AStartNoRecordCanKeepIsRefusedWithABalloon) {
    PutRecord(L"CalendarNotes", L"1",
              "CalendarNoteName=Review&CalendarNoteDateTimeStart=2035-03-05%2014%3A00%3A00");
    Start();
    Show(ViewKind::kEvents, kEventShowMessage, 1);
    EventListWindow& events = ViewOf<EventListWindow>(ViewKind::kEvents);
    // Past the last second a time value of the records can hold.
    SYSTEMTIME distant = {};
    distant.wYear = 3001;
    distant.wMonth = 6;
    distant.wDay = 1;
    distant.wHour = 9;
    ASSERT_TRUE(DateTime_SetSystemtime(GetDlgItem(Events(), kEventStartId), GDT_VALID, &distant));
    SendMessageW(Events(), WM_COMMAND, MAKEWPARAM(kCmdEventSaveStart, 0), 0);
    std::wstring balloon;
    EXPECT_TRUE(TakeBalloonOf(events, &balloon));
    EXPECT_EQ(balloon, L"Please enter a valid start date and time.");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", kCalendarNoteDateTimeStart), L"2035-03-05 14:00:00");
    // A start it can keep is taken.
    SYSTEMTIME later = distant;
    later.wYear = 2036;
    DateTime_SetSystemtime(GetDlgItem(Events(), kEventStartId), GDT_VALID, &later);
    SendMessageW(Events(), WM_COMMAND, MAKEWPARAM(kCmdEventSaveStart, 0), 0);
    EXPECT_FALSE(TakeBalloonOf(events, &balloon));
    EXPECT_EQ(Field(L"CalendarNotes", L"1", kCalendarNoteDateTimeStart), L"2036-06-01 09:00:00");
}
