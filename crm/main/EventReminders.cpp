#include "crm/main/EventReminders.h"

#include "crm/records/RecordFields.h"
#include "quarn/store/LRecordIterator.h"

#include <cwchar>

namespace {

constexpr wchar_t kClosingLine[] = L"Event Reminder";
constexpr size_t kClosingLength = sizeof kClosingLine / sizeof kClosingLine[0] - 1;
constexpr size_t kBalloonCharacters = kReminderTextSize - 1;
constexpr wchar_t kStarted[] = L" started at ";
constexpr wchar_t kWillStart[] = L" will start at ";

long long FileTimeSeconds(const SYSTEMTIME& time) {
    FILETIME file;
    if (!SystemTimeToFileTime(&time, &file))
        return 0;
    ULARGE_INTEGER value = {{file.dwLowDateTime, file.dwHighDateTime}};
    return static_cast<long long>(value.QuadPart / 10000000ull);
}

// The line of one event into out (kLineSize), its name cut to nameLimit characters when that
// is not negative; answers its length.
constexpr size_t kLineSize = kReminderTextSize * 3;
size_t FormatLine(wchar_t* out, const wchar_t* name, int nameLimit, bool started,
                  const wchar_t* start) {
    size_t nameLength = wcslen(name);
    if (nameLimit >= 0 && nameLength > size_t(nameLimit))
        nameLength = size_t(nameLimit);
    out[0] = L'"';
    wmemcpy(out + 1, name, nameLength);
    out[1 + nameLength] = 0;
    wcscat(out, L"\"");
    wcscat(out, started ? kStarted : kWillStart);
    wcscat(out, start);
    wcscat(out, L"\r\n");
    return wcslen(out);
}

} // namespace

bool SecondsUntilStart(const wchar_t* start, const SYSTEMTIME& now, long long* seconds) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (swscanf(start, L"%d-%d-%d", &year, &month, &day) != 3)
        return false;
    if (wcslen(start) < 11 || swscanf(start + 11, L"%d:%d:%d", &hour, &minute, &second) != 3)
        return false;
    SYSTEMTIME when = {};
    when.wYear = WORD(year);
    when.wMonth = WORD(month);
    when.wDay = WORD(day);
    when.wHour = WORD(hour);
    when.wMinute = WORD(minute);
    when.wSecond = WORD(second);
    FILETIME check;
    if (!SystemTimeToFileTime(&when, &check))
        return false;
    *seconds = FileTimeSeconds(when) - FileTimeSeconds(now);
    return true;
}

bool CollectEventReminders(const wchar_t* calendarFolder, const SYSTEMTIME& now, wchar_t* text) {
    text[0] = 0;
    size_t length = 0;
    bool any = false;
    for (LRecordIterator it(calendarFolder); it.current.IsBound(); it.Next()) {
        LRecord& event = it.current;
        wchar_t status[260];
        event.GetString(status, kCalendarNoteStatus, L"");
        int reminder = event.GetInt(kCalendarNoteReminder, -1);
        if (wcscmp(status, L"Planned") != 0 || reminder <= 0)
            continue;
        wchar_t start[260];
        event.GetString(start, kCalendarNoteDateTimeStart, L"");
        long long seconds = 0;
        if (!SecondsUntilStart(start, now, &seconds) || seconds > reminder * 60ll)
            continue;
        bool started = seconds <= 0;
        wchar_t name[260];
        event.GetString(name, kCalendarNoteName, L"");

        size_t room = kBalloonCharacters - kClosingLength - length;
        wchar_t line[kLineSize];
        size_t lineLength = FormatLine(line, name, -1, started, start);
        if (lineLength > room && !any) {
            // Alone in the balloon and still too long: the name gives way.
            size_t rest = lineLength - wcslen(name);
            if (rest >= room)
                continue;
            lineLength = FormatLine(line, name, int(room - rest), started, start);
        }
        if (lineLength > room)
            continue; // stays due for the next balloon
        wcscpy(text + length, line);
        length += lineLength;
        any = true;
        if (started)
            event.SetInt(kCalendarNoteReminder, -1);
    }
    if (any)
        wcscpy(text + length, kClosingLine);
    return any;
}
