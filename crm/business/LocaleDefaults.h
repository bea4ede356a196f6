#pragma once
// The number and currency formats a new business starts with, taken from the user's locale
// and time zone. They are written into Misc\Options when a business is first opened; after that
// only the options page changes them.

#include <cstddef>

constexpr size_t kSymbolSize = 11; // 10 characters and the terminator

struct LocaleDefaults {
    wchar_t decimalSymbol[kSymbolSize] = L".";
    wchar_t thousandsSymbol[kSymbolSize] = L",";
    int digitsAfterDecimalPoint = 2;
    // Empty unless the locale is one of an English-speaking country in its own time zones.
    wchar_t currencySymbol[kSymbolSize] = L"";
    int currencyOrder = 0; // 0 before the amount, 1 after
    int currencyDigits = 2;
    int dateOrder = 0; // 0 month-day-year, 1 day-month-year, 2 year-month-day
    wchar_t country[8] = L"US";
};

// The user locale's two-letter country code into out (at least 8 characters); "US" when the
// locale has none.
void GetUserCountryCode(wchar_t* out);
// The current offset of local time from UTC in minutes, as Windows counts it (UTC minus local:
// 300 in New York in winter): the base bias plus the daylight bias while daylight time is in
// force, else plus the standard bias.
int CurrentTimeZoneBias();
// Whether the locale's currency symbol is used for a country at a time-zone offset: only for
// the countries whose languages include English, within that country's own range of offsets.
bool UsesLocaleCurrencySymbol(const wchar_t* country, int biasMinutes);
// Reads every value from the user's locale and time zone.
void ReadLocaleDefaults(LocaleDefaults& out);
