#include "crm/business/LocaleDefaults.h"

#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"

#include <windows.h>

#include <cwchar>

namespace {

struct CurrencyCountry {
    const wchar_t* country;
    int minBias;
    int maxBias;
};

// The countries whose language lists hold English, with the time-zone offsets (both ends
// included) in which their currency symbol is trusted. Other countries (AF, AT, BG, CL, CN,
// CO, CZ, DO, FR, DE, HU, IT, JP, LU, MX, MA, NL, PE, PT, RO, RU, SA, ES, SE, TN, TR, UY and
// the rest) start with an empty symbol.
const CurrencyCountry kCurrencyCountries[] = {
    {L"AR", 180, 180},   {L"AU", -660, -480}, {L"BR", 120, 300},   {L"CA", 150, 480},
    {L"CR", 360, 360},   {L"DK", -120, -60},  {L"EG", -120, -120}, {L"GR", -180, -120},
    {L"IN", -330, -330}, {L"ID", -540, -420}, {L"IE", -120, -60},  {L"IL", -180, -120},
    {L"KR", -540, -540}, {L"MY", -480, -480}, {L"NZ", -825, -720}, {L"PA", 300, 300},
    {L"PH", -480, -480}, {L"SG", -480, -480}, {L"ZA", -180, -120}, {L"LK", -330, -330},
    {L"TH", -420, -420}, {L"GB", -120, -60},  {L"US", 180, 540},   {L"VN", -420, -420},
};

// A locale text of at most 10 characters, else the fallback.
void ReadLocaleText(LCTYPE type, wchar_t* out, const wchar_t* fallback) {
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, out, kSymbolSize) <= 0)
        CopyStringW(fallback, out, kSymbolSize);
}

int ReadLocaleInt(LCTYPE type, int fallback) {
    wchar_t text[kSymbolSize];
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, kSymbolSize) <= 0 || !text[0])
        return fallback;
    return _wtoi(text);
}

} // namespace

void GetUserCountryCode(wchar_t* out) {
    wchar_t code[8];
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SISO3166CTRYNAME, code, 8) <= 0 || !code[0])
        CopyStringW(L"US", code, 8);
    CopyStringW(code, out, 8);
}

int CurrentTimeZoneBias() {
    TIME_ZONE_INFORMATION zone = {};
    DWORD kind = GetTimeZoneInformation(&zone);
    if (kind == TIME_ZONE_ID_INVALID)
        return 0;
    return zone.Bias + (kind == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightBias : zone.StandardBias);
}

bool UsesLocaleCurrencySymbol(const wchar_t* country, int biasMinutes) {
    for (const CurrencyCountry& row : kCurrencyCountries) {
        if (CompareWide(row.country, country) == 0)
            return biasMinutes >= row.minBias && biasMinutes <= row.maxBias;
    }
    return false;
}

void ReadLocaleDefaults(LocaleDefaults& out) {
    ReadLocaleText(LOCALE_SDECIMAL, out.decimalSymbol, L".");
    ReadLocaleText(LOCALE_STHOUSAND, out.thousandsSymbol, L",");
    out.digitsAfterDecimalPoint = 2;
    GetUserCountryCode(out.country);
    out.currencySymbol[0] = 0;
    if (UsesLocaleCurrencySymbol(out.country, CurrentTimeZoneBias()))
        ReadLocaleText(LOCALE_SCURRENCY, out.currencySymbol, L"$");
    out.currencyOrder = ReadLocaleInt(LOCALE_ICURRENCY, 0) & 1;
    out.currencyDigits = ReadLocaleInt(LOCALE_ICURRDIGITS, 2);
    out.dateOrder = ReadLocaleInt(LOCALE_IDATE, 0);
}
