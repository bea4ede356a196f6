#include "quarn/base/NumberText.h"

#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/base/TextFormatter.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

template <class Char> int64_t ParseSaturating(const Char* text) {
    if (!text)
        return 0;
    while (*text >= 1 && *text <= 32)
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    const uint64_t limit = INT64_MAX;
    uint64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        uint64_t digit = uint64_t(*text - '0');
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return negative ? -int64_t(value) : int64_t(value);
}

bool AllDigits(const wchar_t* text, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
    }
    return true;
}

} // namespace

int64_t ParseInt64(const char* text) {
    return ParseSaturating(text);
}

int64_t ParseInt64(const wchar_t* text) {
    return ParseSaturating(text);
}

int64_t ParseWideInt64(const wchar_t* text) {
    if (!text)
        return 0;
    while (*text == L' ' || *text == L'\t')
        ++text;
    bool negative = *text == L'-';
    if (*text == L'-' || *text == L'+')
        ++text;
    // Unsigned arithmetic: an overlong number wraps instead of being undefined.
    uint64_t value = 0;
    for (; *text; ++text) {
        if (*text >= L'0' && *text <= L'9')
            value = value * 10 + uint64_t(*text - L'0');
    }
    return int64_t(negative ? 0 - value : value);
}

double ParseDecimalWithSeparator(const wchar_t* text, const wchar_t* separator) {
    if (!text)
        return 0;
    LString copy(text);
    const wchar_t* found = separator && *separator ? wcsstr(copy.Text(), separator) : nullptr;
    size_t cut = found ? wcslen(separator) : 1;
    if (!found)
        found = wcschr(copy.Text(), L'.');
    if (found) {
        size_t at = size_t(found - copy.Text());
        wchar_t point = wchar_t(static_cast<unsigned char>(localeconv()->decimal_point[0]));
        LString rewritten;
        rewritten.Assign(copy.Text(), at);
        rewritten.AppendChar(point);
        rewritten.Append(copy.Text() + at + cut);
        LString::MoveTo(rewritten, copy);
    }
    return wcstod(copy.Text(), nullptr);
}

double ParseCLocaleDouble(const char* text) {
    return text ? _strtod_l(text, nullptr, text_format::CLocale()) : 0;
}

double ParseCLocaleDouble(const wchar_t* text) {
    // A number is ASCII: the first other character ends it.
    char narrow[260];
    size_t n = 0;
    for (; text && text[n] && text[n] < 128 && n < 259; ++n)
        narrow[n] = char(text[n]);
    narrow[n] = 0;
    return ParseCLocaleDouble(narrow);
}

bool NormalizeDecimalText(const wchar_t* decimalSymbol, const wchar_t* thousandsSymbol,
                          wchar_t* text) {
    wchar_t decimal = decimalSymbol ? decimalSymbol[0] : 0;
    wchar_t thousands = thousandsSymbol ? thousandsSymbol[0] : 0;
    size_t length = wcslen(text);
    // Checked whole first, so a refused text is left untouched.
    bool seenPoint = false;
    for (size_t i = 0; i < length; ++i) {
        wchar_t c = text[i];
        if (c >= L'0' && c <= L'9')
            continue;
        if (c == L'.' || (decimal && c == decimal)) {
            if (seenPoint)
                return false;
            seenPoint = true;
        } else if (!thousands || c != thousands) {
            return false;
        }
    }
    size_t out = 0;
    for (size_t i = 0; i < length; ++i) {
        wchar_t c = text[i];
        if (c >= L'0' && c <= L'9')
            text[out++] = c;
        else if (c == L'.' || (decimal && c == decimal))
            text[out++] = L'.';
    }
    text[out] = 0;
    return true;
}

void NormalizeDurationText(wchar_t* text, size_t capacity) {
    const wchar_t* colon = wcschr(text, L':');
    size_t hoursLength = colon ? size_t(colon - text) : wcslen(text);
    const wchar_t* minutesText = colon ? colon + 1 : L"";
    size_t minutesLength = wcslen(minutesText);

    // ParseInt64 stops at the colon and saturates, so a long run of digits is simply too big.
    int64_t hours = 0;
    if (hoursLength && AllDigits(text, hoursLength)) {
        hours = ParseInt64(text);
        if (hours > 500000)
            hours = 0;
    }
    int64_t minutes = 0;
    if (minutesLength && minutesLength <= 2 && AllDigits(minutesText, minutesLength)) {
        minutes = wcstol(minutesText, nullptr, 10);
        if (minutes > 60)
            minutes = 0;
    }
    if (minutes == 60) {
        minutes = 0;
        ++hours;
    }
    FormatStringW(text, int(capacity), L"%.2d:%.2d", int(hours), int(minutes));
}

int ParseDurationSeconds(const wchar_t* text) {
    int hours = 0, minutes = 0, seconds = 0;
    if (text)
        swscanf(text, L"%d:%d:%d", &hours, &minutes, &seconds);
    return (hours * 60 + minutes) * 60 + seconds;
}
