#include "MainWindowFixture.h"

#include "crm/main/EventReminders.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SYSTEMTIME At(int hour, int minute) {
    SYSTEMTIME time = {};
    time.wYear = 2026;
    time.wMonth = 3;
    time.wDay = 14;
    time.wHour = WORD(hour);
    time.wMinute = WORD(minute);
    return time;
}

class EventReminders : public ::testing::Test {
protected:
    void Put(const wchar_t* id, const std::string& line) {
        WriteFileBytes(m_folder.Join(id) + L".dat", line);
    }
    std::string File(const wchar_t* id) { return ReadFileBytes(m_folder.Join(id) + L".dat"); }
    std::wstring Run(const SYSTEMTIME& now) {
        wchar_t text[kReminderTextSize];
        bool any = CollectEventReminders(m_folder.Path(), now, text);
        EXPECT_EQ(any, text[0] != 0);
        return text;
    }

    TestFolder m_folder;
};

bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

TEST_F(EventReminders, AnEventAboutToStartIsReportedOnEveryRunAndKeepsItsReminder) {
    Put(L"1", "CalendarNoteName=Board%20meeting&CalendarNoteStatus=Planned&"
              "CalendarNoteReminder=15&CalendarNoteDateTimeStart=2026-03-14%2010:10:00");
    std::string before = File(L"1");
    for (int run = 0; run < 3; ++run) {
        std::wstring text = Run(At(10, 0));
        EXPECT_EQ(text, L"\"Board meeting\" will start at 2026-03-14 10:10:00\r\nEvent Reminder");
    }
    EXPECT_EQ(File(L"1"), before);
}

TEST_F(EventReminders, AStartedEventIsReportedOnceAndThenTurnedOff) {
    Put(L"1", "CalendarNoteName=Board%20meeting&CalendarNoteStatus=Planned&"
              "CalendarNoteReminder=15&CalendarNoteDateTimeStart=2026-03-14%2010:10:00");
    std::wstring text = Run(At(10, 11));
    EXPECT_EQ(text, L"\"Board meeting\" started at 2026-03-14 10:10:00\r\nEvent Reminder");
    EXPECT_NE(File(L"1").find("CalendarNoteReminder=-1"), std::string::npos) << File(L"1");
    EXPECT_EQ(Run(At(10, 12)), L"");
}

TEST_F(EventReminders, OnlyPlannedEventsWithinTheirReminderCount) {
    struct Case {
        const char* line;
        bool reported;
    } cases[] = {
        {"CalendarNoteStatus=Planned&CalendarNoteReminder=15&"
         "CalendarNoteDateTimeStart=2026-03-14%2010:15:00",
         true},
        {"CalendarNoteStatus=Planned&CalendarNoteReminder=15&"
         "CalendarNoteDateTimeStart=2026-03-14%2010:15:01",
         false},
        {"CalendarNoteStatus=Held&CalendarNoteReminder=15&"
         "CalendarNoteDateTimeStart=2026-03-14%2010:05:00",
         false},
        {"CalendarNoteStatus=planned&CalendarNoteReminder=15&"
         "CalendarNoteDateTimeStart=2026-03-14%2010:05:00",
         false},
        {"CalendarNoteStatus=Planned&CalendarNoteReminder=0&"
         "CalendarNoteDateTimeStart=2026-03-14%2010:05:00",
         false},
        {"CalendarNoteStatus=Planned&CalendarNoteDateTimeStart=2026-03-14%2010:05:00", false},
        {"CalendarNoteStatus=Planned&CalendarNoteReminder=15&CalendarNoteDateTimeStart=soon",
         false},
    };
    for (const Case& c : cases) {
        Put(L"1", c.line);
        EXPECT_EQ(!Run(At(10, 0)).empty(), c.reported) << c.line;
    }
}

TEST_F(EventReminders, LinesThatDoNotFitStayDueForTheNextBalloon) {
    // Eight started events of about 70 characters each: three fit beside "Event Reminder".
    for (int i = 1; i <= 8; ++i) {
        std::string line = "CalendarNoteName=Quarterly%20planning%20session%20number%20" +
                           std::to_string(i) +
                           "&CalendarNoteStatus=Planned&CalendarNoteReminder=30&"
                           "CalendarNoteDateTimeStart=2026-03-14%2009:00:00";
        Put(std::to_wstring(i).c_str(), line);
    }
    int reported = 0;
    for (int run = 0; run < 8 && reported < 8; ++run) {
        std::wstring text = Run(At(9, 5));
        ASSERT_FALSE(text.empty()) << "run " << run << " after " << reported;
        EXPECT_LE(text.size(), 255u);
        EXPECT_TRUE(EndsWith(text, L"\r\nEvent Reminder"));
        size_t lines = 0;
        for (size_t at = text.find(L" started at "); at != std::wstring::npos;
             at = text.find(L" started at ", at + 1))
            ++lines;
        reported += int(lines);
    }
    EXPECT_EQ(reported, 8);
    EXPECT_EQ(Run(At(9, 6)), L"");
    for (int i = 1; i <= 8; ++i)
        EXPECT_NE(File(std::to_wstring(i).c_str()).find("CalendarNoteReminder=-1"),
                  std::string::npos);
}

TEST_F(EventReminders, AFirstLineTooLongOnItsOwnIsShortened) {
    std::string name(300, 'x');
    Put(L"1", "CalendarNoteName=" + name +
                  "&CalendarNoteStatus=Planned&CalendarNoteReminder=5&"
                  "CalendarNoteDateTimeStart=2026-03-14%2009:00:00");
    std::wstring text = Run(At(9, 1));
    EXPECT_LE(text.size(), 255u);
    EXPECT_TRUE(EndsWith(text, L"\" started at 2026-03-14 09:00:00\r\nEvent Reminder"));
    EXPECT_NE(File(L"1").find("CalendarNoteReminder=-1"), std::string::npos);
}

TEST_F(MainWindowTest, RemindersShowTheBalloonAtTheWindowsClock) {
    PutRecord(L"CalendarNotes", L"1",
              "CalendarNoteName=Call%20Bob&CalendarNoteStatus=Planned&"
              "CalendarNoteReminder=15&CalendarNoteDateTimeStart=2026-03-14%2010:10:00");
    Start();
    m_window->SetReminderClock([](SYSTEMTIME* now) { *now = At(10, 0); });
    m_window->RunEventReminders();
    ASSERT_EQ(m_window->balloons.size(), 1u);
    EXPECT_EQ(m_window->balloons[0],
              L"\"Call Bob\" will start at 2026-03-14 10:10:00\r\nEvent Reminder");
}
