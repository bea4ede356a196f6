#pragma once
// Date and time texts of records ("YYYY-MM-DD HH:MM:SS", local time) and the build date.
// A time value is seconds since 1970 (time_t); 0 means "no value".

#include <ctime>

// Local time as "YYYY-MM-DD" into outDate and "HH:MM:SS" into outTime (each at least 16
// characters); both empty for no value.
void FormatDateAndTime(time_t value, wchar_t* outTime, wchar_t* outDate);
// "YYYY-MM-DD HH:MM:SS" into out (at least 32 characters); empty for no value.
void FormatDateTimeText(time_t value, wchar_t* out);
// "HH:MM" into out (at least 8 characters); empty for 0.
void FormatTimeHHMM(time_t value, wchar_t* out);

// Reads date "y-m-d" and time "h:m:s" (missing parts 0) as local time, daylight saving
// unknown. A year below 70 means 20xx, 70 to 99 19xx, 1900 and above as written. An empty or
// null date gives 0. Answers false and leaves *out as it was when the conversion fails.
bool ParseDateAndTime(const wchar_t* date, time_t* out, const wchar_t* time);
// True only for "y-m-d h:m:s" with all six parts, year 1970 to 2038 and every part in range.
bool IsValidDateTimeText(const wchar_t* text);

// 28 or 29 for February (leap years: divisible by 400, or by 4 and not by 100), 30 for April,
// June, September and November, 31 for the others, 0 outside 1 to 12.
int DaysInMonth(int month, int year);

// The day this program was built, as a local time value (midnight).
time_t GetBuildDate();
