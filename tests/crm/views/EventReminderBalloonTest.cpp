// The event reminder end to end in the real main window: an event made in the event view
// (reminder 10 minutes before a start 5 minutes ahead) brings the tray balloon when the
// window's own reminders timer runs, at the clock the test sets.

#include "RecordViewsFixture.h"

#include "crm/records/RecordFields.h"
#include "crm/views/EventListWindow.h"
#include "quarn/base/TextConvert.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

SYSTEMTIME g_now;

void TestClock(SYSTEMTIME* now) {
    *now = g_now;
}

struct TrayCall {
    DWORD message;
    UINT flags;
    UINT id;
    HWND window;
    std::wstring info;
};
std::vector<TrayCall> g_trayCalls;

BOOL WINAPI RecordTrayCall(DWORD message, PNOTIFYICONDATAW data) {
    g_trayCalls.push_back({message, data->uFlags, data->uID, data->hWnd, data->szInfo});
    return TRUE;
}

// The local time that many minutes after the time.
SYSTEMTIME MinutesLater(const SYSTEMTIME& time, int minutes) {
    FILETIME file;
    SystemTimeToFileTime(&time, &file);
    ULARGE_INTEGER value = {{file.dwLowDateTime, file.dwHighDateTime}};
    value.QuadPart += ULONGLONG(minutes) * 60 * 10000000;
    file = {value.LowPart, value.HighPart};
    SYSTEMTIME later;
    FileTimeToSystemTime(&file, &later);
    return later;
}

} // namespace

TEST_F(RecordViewsTest, AReminderMadeInTheEventViewShowsTheTrayBalloonFromTheWindowsTimer) {
    GetLocalTime(&g_now);
    g_now.wMilliseconds = 0;
    g_trayCalls.clear();
    Start();
    m_window->SetReminderClock(TestClock);
    m_window->SetTrayNotifier(RecordTrayCall);

    SwitchTo(ViewKind::kEvents);
    HWND events = ViewWindow(ViewKind::kEvents);
    Command(kCmdEntityNew);
    TypeText(events, kEventTopicId, L"Kick-off");
    SYSTEMTIME start = MinutesLater(g_now, 5);
    ASSERT_TRUE(DateTime_SetSystemtime(GetDlgItem(events, kEventStartId), GDT_VALID, &start));
    // As the picker's change notification arrives.
    SendMessageW(events, WM_COMMAND, MAKEWPARAM(kCmdEventSaveStart, 0), 0);
    TypeText(events, kEventReminderId, L"10");
    std::vector<std::wstring> ids = RecordIds(L"CalendarNotes");
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(Field(L"CalendarNotes", ids[0].c_str(), kCalendarNoteReminder), L"10");
    EXPECT_EQ(Field(L"CalendarNotes", ids[0].c_str(), kCalendarNoteStatus), L"Planned");

    // The first run of the reminders comes a few seconds after the start of the window (5 s
    // on an idle machine; a full suite on every core has taken it past 15 s).
    ASSERT_TRUE(PumpUntil([] { return !g_trayCalls.empty(); }, 45000));
    const TrayCall& call = g_trayCalls[0];
    EXPECT_EQ(call.message, DWORD(NIM_MODIFY));
    EXPECT_EQ(call.flags, UINT(NIF_INFO));
    EXPECT_EQ(call.id, UINT(kTrayIconId));
    EXPECT_EQ(call.window, m_handle);
    wchar_t startText[32];
    FormatStringW(startText, 32, L"%.4d-%.2d-%.2d %.2d:%.2d:%.2d", int(start.wYear),
                  int(start.wMonth), int(start.wDay), int(start.wHour), int(start.wMinute),
                  int(start.wSecond));
    EXPECT_EQ(call.info,
              std::wstring(L"\"Kick-off\" will start at ") + startText + L"\r\nEvent Reminder");
}
