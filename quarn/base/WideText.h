#pragma once
// Plain helpers on terminated wide texts.

#include <cstddef>

// Removes leading and trailing blanks (U+0020 only) in place; returns the new length.
size_t TrimSpaces(wchar_t* text);
size_t TrimLeadingSpaces(wchar_t* text);
size_t TrimTrailingSpaces(wchar_t* text);

struct LTextCursor {
    explicit LTextCursor(const wchar_t* text) : current(text) {}
    // Moves past characters 1 to 32.
    void SkipBlanks();
    // Moves past the next occurrence of c, or to the end.
    void SkipPast(wchar_t c);
    const wchar_t* current;
};

// Unbounded formatting and copying, for output known to fit.
int FormatWide(wchar_t* out, const wchar_t* format, ...);
void CopyWide(wchar_t* out, const wchar_t* text);
// By UTF-16 code units: -1, 0 or 1. A null text counts as empty.
int CompareWide(const wchar_t* a, const wchar_t* b);
int CompareWideN(const wchar_t* a, const wchar_t* b, size_t n);
bool ContainsChar(const wchar_t* text, wchar_t c);
