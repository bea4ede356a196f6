#include "quarn/base/TextScan.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/WideText.h"

#include <cstring>
#include <cwchar>

namespace {

// Copies the characters from text while keep(c) holds, at most 259 kept; returns the count
// scanned.
template <class Keep> size_t CopyWhile(const wchar_t* text, wchar_t* out260, Keep keep) {
    size_t scanned = 0, kept = 0;
    while (text[scanned] && keep(text[scanned])) {
        if (kept < 259)
            out260[kept++] = text[scanned];
        ++scanned;
    }
    out260[kept] = 0;
    return scanned;
}

} // namespace

void ReadTokenUntil(const wchar_t*& cursor, const wchar_t* delimiters, wchar_t* out260) {
    auto isDelimiter = [delimiters](wchar_t c) { return ContainsChar(delimiters, c); };
    cursor += CopyWhile(cursor, out260, [&](wchar_t c) { return !isDelimiter(c); });
    while (*cursor && isDelimiter(*cursor))
        ++cursor;
}

size_t CopyLineText(const wchar_t* text, wchar_t* out260) {
    CopyWhile(text, out260, [](wchar_t c) { return c != L'\r' && c != L'\n'; });
    return wcslen(out260);
}

size_t CopyToken(const wchar_t* src, wchar_t* dst260) {
    return CopyWhile(src, dst260, [](wchar_t c) { return c > L' '; });
}

void ReadTokenAndSkipSpace(const wchar_t*& cursor, wchar_t* out260) {
    cursor += CopyToken(cursor, out260);
    LTextCursor blanks(cursor);
    blanks.SkipBlanks();
    cursor = blanks.current;
}

void ReadUntilChar(const wchar_t*& cursor, wchar_t c, wchar_t* out260) {
    cursor += CopyWhile(cursor, out260, [c](wchar_t x) { return x != c; });
    if (*cursor)
        ++cursor;
}

bool SkipPastText(const wchar_t*& cursor, const wchar_t* text) {
    const wchar_t* found = text && *text ? wcsstr(cursor, text) : nullptr;
    if (!found) {
        cursor += wcslen(cursor);
        return false;
    }
    cursor = found + wcslen(text);
    return true;
}

size_t CountCharsInSet(const wchar_t* text, const wchar_t* set) {
    size_t count = 0;
    for (; text && *text; ++text) {
        if (ContainsChar(set, *text))
            ++count;
    }
    return count;
}

size_t CopyUpToChar(const wchar_t* text, wchar_t c, wchar_t* out260) {
    CopyWhile(text, out260, [c](wchar_t x) { return x != c; });
    return wcslen(out260);
}

bool ExtractTagText(const char* text, const char* marker, char* out260) {
    out260[0] = 0;
    const char* found = text && marker && *marker ? strstr(text, marker) : nullptr;
    if (!found)
        return false;
    found += strlen(marker);
    size_t n = 0;
    while (found[n] && found[n] != '<' && n < 259) {
        out260[n] = found[n];
        ++n;
    }
    out260[n] = 0;
    return true;
}

void SetDisableControlScript(LByteBuffer& buffer) {
    buffer.Clear();
    buffer.AppendText("disableControlOnCheck()");
}
