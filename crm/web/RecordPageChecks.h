#pragma once
// The checks of the typed values on the web record pages: start times, durations, numbers and
// the names of uploaded files.

class BusinessOptions;

// "YYYY-MM-DD HH:MM", exactly 16 characters: a year from 1970 (later years are fine, up to
// 9999), a month 1 to 12, a day within the month, hours up to 23 and minutes below 60.
bool IsValidStartText(const wchar_t* text);
// A duration "h:m:s" read as far as it goes (missing parts 0): hours 0 to 23 with minutes and
// seconds below 60, or exactly 24:00.
bool IsValidTimeText(const wchar_t* text);
// Not empty and only the digits 0 to 9.
bool IsAllDigits(const wchar_t* text);
// Digits with at most one decimal separator, group separators dropped (the business's
// symbols, or '.'); an empty text counts as no reminder (0).
bool IsReminderNumber(const BusinessOptions& options, const wchar_t* text);
// The whole minutes of a reminder text that passed IsReminderNumber.
int ParseReminderMinutes(const BusinessOptions& options, const wchar_t* text);
// A name a browser sent for an uploaded file, reduced to its last path component, into out
// (260). False when that is no plain file name: empty, "." or "..", a stream (':'), a
// device name, a character Windows does not allow, or a trailing dot or blank.
bool MakeUploadFileName(const wchar_t* sent, wchar_t* out);
