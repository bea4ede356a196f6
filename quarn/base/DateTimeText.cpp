#include "quarn/base/DateTimeText.h"

#include "quarn/base/TextConvert.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

bool ToLocal(time_t value, tm* out) {
    __time64_t t = value;
    return value && _localtime64_s(out, &t) == 0;
}

} // namespace

void FormatDateAndTime(time_t value, wchar_t* outTime, wchar_t* outDate) {
    outTime[0] = outDate[0] = 0;
    tm local;
    if (!ToLocal(value, &local))
        return;
    FormatStringW(outDate, 16, L"%.4d-%.2d-%.2d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    FormatStringW(outTime, 16, L"%.2d:%.2d:%.2d", local.tm_hour, local.tm_min, local.tm_sec);
}

void FormatDateTimeText(time_t value, wchar_t* out) {
    wchar_t time[16], date[16];
    FormatDateAndTime(value, time, date);
    if (!date[0])
        out[0] = 0;
    else
        FormatStringW(out, 32, L"%s %s", date, time);
}

void FormatTimeHHMM(time_t value, wchar_t* out) {
    out[0] = 0;
    tm local;
    if (ToLocal(value, &local))
        FormatStringW(out, 8, L"%.2d:%.2d", local.tm_hour, local.tm_min);
}

bool ParseDateAndTime(const wchar_t* date, time_t* out, const wchar_t* time) {
    if (!date || !*date) {
        *out = 0;
        return true;
    }
    int year, month, day;
    if (swscanf(date, L"%d-%d-%d", &year, &month, &day) != 3)
        return false;
    int hour = 0, minute = 0, second = 0;
    if (time)
        swscanf(time, L"%d:%d:%d", &hour, &minute, &second);
    if (year < 70)
        year += 2000;
    else if (year < 100)
        year += 1900;
    tm local = {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    __time64_t value = _mktime64(&local);
    if (value == -1)
        return false;
    *out = time_t(value);
    return true;
}

bool IsValidDateTimeText(const wchar_t* text) {
    int year, month, day, hour, minute, second;
    if (!text ||
        swscanf(text, L"%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6)
        return false;
    return year >= 1970 && year <= 2038 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(month, year) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

int DaysInMonth(int month, int year) {
    switch (month) {
    case 2: {
        bool leap = year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
        return leap ? 29 : 28;
    }
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return month >= 1 && month <= 12 ? 31 : 0;
    }
}

time_t GetBuildDate() {
    // The compiler's date of this file's build, "Mmm dd yyyy".
    static const char built[] = __DATE__;
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    int month = 0;
    for (int i = 0; i < 12; ++i) {
        if (strncmp(built, months + 3 * i, 3) == 0)
            month = i + 1;
    }
    tm local = {};
    local.tm_mon = month - 1;
    local.tm_mday = atoi(built + 4);
    local.tm_year = atoi(built + 7) - 1900;
    local.tm_isdst = -1;
    return time_t(_mktime64(&local));
}
