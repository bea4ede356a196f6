#include "quarn/base/WideText.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>

size_t TrimTrailingSpaces(wchar_t* text) {
    size_t n = wcslen(text);
    while (n && text[n - 1] == L' ')
        --n;
    text[n] = 0;
    return n;
}

size_t TrimLeadingSpaces(wchar_t* text) {
    size_t skip = 0;
    while (text[skip] == L' ')
        ++skip;
    size_t n = wcslen(text + skip);
    if (skip)
        wmemmove(text, text + skip, n + 1);
    return n;
}

size_t TrimSpaces(wchar_t* text) {
    TrimTrailingSpaces(text);
    return TrimLeadingSpaces(text);
}

void LTextCursor::SkipBlanks() {
    while (*current >= 1 && *current <= 32)
        ++current;
}

void LTextCursor::SkipPast(wchar_t c) {
    while (*current && *current != c)
        ++current;
    if (*current)
        ++current;
}

int FormatWide(wchar_t* out, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    // The caller guarantees the room; the bound only satisfies the signature.
    int n = vswprintf(out, 0x7fffffff / sizeof(wchar_t), format, args);
    va_end(args);
    return n;
}

void CopyWide(wchar_t* out, const wchar_t* text) {
    wcscpy(out, text ? text : L"");
}

int CompareWideN(const wchar_t* a, const wchar_t* b, size_t n) {
    if (!a)
        a = L"";
    if (!b)
        b = L"";
    for (size_t i = 0; i < n; ++i) {
        unsigned x = static_cast<unsigned short>(a[i]);
        unsigned y = static_cast<unsigned short>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            break;
    }
    return 0;
}

int CompareWide(const wchar_t* a, const wchar_t* b) {
    return CompareWideN(a, b, static_cast<size_t>(-1));
}

bool ContainsChar(const wchar_t* text, wchar_t c) {
    return text && c && wcschr(text, c) != nullptr;
}
