#include "crm/web/RecordPageChecks.h"

#include "crm/business/BusinessOptions.h"
#include "quarn/base/DateTimeText.h"
#include "quarn/base/NumberText.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/LPaths.h"
#include "quarn/web/HttpParsing.h"

#include <cwchar>

namespace {

// The number of the digits at text[from, from + n), or -1 when one is not a digit.
int DigitsAt(const wchar_t* text, int from, int n) {
    int value = 0;
    for (int i = from; i < from + n; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return -1;
        value = value * 10 + (text[i] - L'0');
    }
    return value;
}

// Reads the next decimal number of a duration; false when there are no digits.
bool ReadDurationPart(const wchar_t*& p, long* out) {
    const wchar_t* start = p;
    long value = 0;
    while (*p >= L'0' && *p <= L'9' && value < 100000)
        value = value * 10 + (*p++ - L'0');
    *out = value;
    return p != start;
}

} // namespace

bool IsValidStartText(const wchar_t* text) {
    if (!text || wcslen(text) != 16 || text[4] != L'-' || text[7] != L'-' || text[10] != L' ' ||
        text[13] != L':')
        return false;
    int year = DigitsAt(text, 0, 4);
    int month = DigitsAt(text, 5, 2);
    int day = DigitsAt(text, 8, 2);
    int hour = DigitsAt(text, 11, 2);
    int minute = DigitsAt(text, 14, 2);
    return year >= 1970 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(month, year) && hour >= 0 && hour <= 23 && minute >= 0 && minute < 60;
}

bool IsValidTimeText(const wchar_t* text) {
    if (!text)
        return false;
    const wchar_t* p = text;
    while (*p == L' ')
        ++p;
    long hours = 0, minutes = 0, seconds = 0;
    if (!ReadDurationPart(p, &hours))
        return false;
    if (*p == L':') {
        ++p;
        if (ReadDurationPart(p, &minutes) && *p == L':') {
            ++p;
            ReadDurationPart(p, &seconds);
        }
    }
    if (hours == 24)
        return minutes == 0 && seconds == 0;
    return hours <= 23 && minutes < 60 && seconds < 60;
}

bool IsAllDigits(const wchar_t* text) {
    if (!text || !*text)
        return false;
    for (; *text; ++text)
        if (*text < L'0' || *text > L'9')
            return false;
    return true;
}

bool IsReminderNumber(const BusinessOptions& options, const wchar_t* text) {
    wchar_t copy[260];
    CopyStringW(text, copy, 260);
    if (wcslen(text) >= 260)
        return false;
    return NormalizeDecimalText(options.decimalSymbol, options.thousandsSymbol, copy);
}

int ParseReminderMinutes(const BusinessOptions& options, const wchar_t* text) {
    wchar_t copy[260];
    CopyStringW(text, copy, 260);
    if (!NormalizeDecimalText(options.decimalSymbol, options.thousandsSymbol, copy))
        return 0;
    double minutes = ParseCLocaleDouble(copy);
    return minutes >= 2147483647.0 ? 2147483647 : static_cast<int>(minutes);
}

bool MakeUploadFileName(const wchar_t* sent, wchar_t* out) {
    const wchar_t* name = sent ? sent : L"";
    for (const wchar_t* p = name; *p; ++p)
        if (*p == L'\\' || *p == L'/')
            name = p + 1;
    CopyStringW(name, out, kPathSize);
    size_t n = wcslen(out);
    if (n == 0 || wcscmp(out, L".") == 0 || out[n - 1] == L'.' || out[n - 1] == L' ' ||
        wcspbrk(out, L"<>\"|?*/") || !IsSafeStaticPath(out)) {
        out[0] = 0;
        return false;
    }
    return true;
}
