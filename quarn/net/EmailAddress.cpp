#include "quarn/net/EmailAddress.h"

#include "quarn/base/LString.h"
#include "quarn/base/LStringList.h"

#include <cwchar>

namespace {

bool IsAsciiLetterOrDigit(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

// RFC 5322 atext.
bool IsAtext(wchar_t c) {
    return IsAsciiLetterOrDigit(c) || (c && wcschr(L"!#$%&'*+-/=?^_`{|}~", c));
}

bool IsValidLocalPart(const wchar_t* text, size_t n) {
    if (n < 1 || n > 64 || text[0] == L'.' || text[n - 1] == L'.')
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == L'.') {
            if (text[i + 1] == L'.')
                return false;
        } else if (!IsAtext(text[i])) {
            return false;
        }
    }
    return true;
}

bool IsValidDomain(const wchar_t* text, size_t n) {
    if (n < 1 || n > 255 || !IsAsciiLetterOrDigit(text[0]) || !IsAsciiLetterOrDigit(text[n - 1]))
        return false;
    bool dot = false;
    for (size_t i = 0; i < n; ++i) {
        wchar_t c = text[i];
        if (c == L'.') {
            if (text[i + 1] == L'.')
                return false;
            dot = true;
        } else if (!IsAsciiLetterOrDigit(c) && c != L'-') {
            return false;
        }
    }
    return dot;
}

bool IsValidAddress(const wchar_t* text, size_t n) {
    if (n == 0 || n > 320)
        return false;
    const wchar_t* at = static_cast<const wchar_t*>(wmemchr(text, L'@', n));
    if (!at)
        return false;
    size_t local = size_t(at - text);
    return IsValidLocalPart(text, local) && IsValidDomain(at + 1, n - local - 1);
}

bool IsBlankOrTab(wchar_t c) {
    return c == L' ' || c == L'\t';
}

} // namespace

bool IsValidEmailAddress(const wchar_t* address) {
    return address && IsValidAddress(address, wcslen(address));
}

bool IsValidEmailAddressList(const wchar_t* list) {
    if (!list)
        return false;
    const wchar_t* cursor = list;
    for (;;) {
        const wchar_t* comma = wcschr(cursor, L',');
        const wchar_t* end = comma ? comma : cursor + wcslen(cursor);
        while (cursor < end && IsBlankOrTab(*cursor))
            ++cursor;
        while (end > cursor && IsBlankOrTab(end[-1]))
            --end;
        if (!IsValidAddress(cursor, size_t(end - cursor)))
            return false;
        if (!comma)
            return true;
        cursor = comma + 1;
    }
}

void SplitRecipients(const wchar_t* recipients, LStringList& out) {
    out.Clear();
    const wchar_t* cursor = recipients ? recipients : L"";
    while (*cursor) {
        size_t n = wcscspn(cursor, L" \t,");
        if (n > 0) {
            wchar_t* entry = out.AddEntry(n);
            wmemcpy(entry, cursor, n);
            entry[n] = 0;
            cursor += n;
        }
        if (*cursor)
            ++cursor;
    }
}

void RemoveLineBreaks(const wchar_t* text, LString& out) {
    out.Clear();
    for (const wchar_t* c = text ? text : L""; *c; ++c) {
        if (*c != L'\r' && *c != L'\n')
            out.AppendChar(*c);
    }
}

void CleanFaxNumber(const wchar_t* number, LString& out) {
    out.Clear();
    for (const wchar_t* c = number ? number : L""; *c; ++c) {
        if ((*c >= L'0' && *c <= L'9') || *c == L'+' || *c == L'-')
            out.AppendChar(*c);
    }
}
