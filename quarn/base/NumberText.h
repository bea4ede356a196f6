#pragma once
// Parsers of typed numbers and durations. None depends on the process's C locale unless its
// name says "locale".

#include <cstddef>
#include <cstdint>

// Blanks and control characters skipped, optional sign, digits up to the first non-digit;
// saturates at INT64_MAX (negated for '-'); empty or null text 0.
int64_t ParseInt64(const char* text);
int64_t ParseInt64(const wchar_t* text);
// Leading blanks, optional sign, then every digit of the rest of the text (other characters
// skipped), no saturation (wraps).
int64_t ParseWideInt64(const wchar_t* text);

// Replaces the first occurrence of separator (or else the first '.') by the running locale's
// decimal point and reads the number with the runtime (a typed amount in the user's format).
double ParseDecimalWithSeparator(const wchar_t* text, const wchar_t* separator);
// Reads a number with '.' as the decimal point whatever the process locale.
double ParseCLocaleDouble(const wchar_t* text);
double ParseCLocaleDouble(const char* text);

// Keeps digits, turns the first '.' or decimal symbol (its first character) into '.', drops
// thousands symbols (their first character); answers false and leaves text untouched at any
// other character or a second decimal point.
bool NormalizeDecimalText(const wchar_t* decimalSymbol, const wchar_t* thousandsSymbol,
                          wchar_t* text);

// Rewrites a typed duration "h:m" in place as "HH:MM": hours count when all digits and at most
// 500,000, minutes when one or two digits and at most 60 (else 0); 60 minutes carry into the
// hours; each part has at least two digits. The result needs at most 10 characters; capacity
// is the size of text's storage.
void NormalizeDurationText(wchar_t* text, size_t capacity);

// "h:m:s" (missing parts 0) as seconds.
int ParseDurationSeconds(const wchar_t* text);
