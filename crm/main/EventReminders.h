#pragma once
// The text of the event reminder balloon: planned events with a reminder whose start lies
// within the reminder time, each on a line of its own, then "Event Reminder".

#include <windows.h>

#include <cstddef>

// A balloon of the tray icon holds at most 255 characters.
constexpr size_t kReminderTextSize = 256;

// Walks the CalendarNotes folder at the local time now. An event counts when its
// CalendarNoteStatus is exactly "Planned", its CalendarNoteReminder (minutes) is above 0 and
// its start is at most that many minutes away (or has passed). Each such event gives the line
// "\"<name>\" will start at <start>" (or " started at " once the start has passed) and CR LF.
// The lines and the closing "Event Reminder" fit into the balloon: a line that no longer fits
// is left for the next balloon, and a first line too long on its own has its name shortened.
// A started event whose line was shown gets CalendarNoteReminder -1, so it is reported once;
// one that has not started is reported on every run. True when any line went into text.
bool CollectEventReminders(const wchar_t* calendarFolder, const SYSTEMTIME& now, wchar_t* text);

// Seconds from now to the stored start "YYYY-MM-DD HH:MM:SS" (local time); false when the
// text is not a date and time.
bool SecondsUntilStart(const wchar_t* start, const SYSTEMTIME& now, long long* seconds);
