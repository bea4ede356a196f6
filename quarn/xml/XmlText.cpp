#include "quarn/xml/XmlText.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"

bool IsXmlSpace(wchar_t c) {
    return c == L'\t' || c == L'\n' || c == L'\r' || c == L' ';
}

void TrimControlChars(LString& text) {
    const wchar_t* start = text.Text();
    size_t n = text.Length();
    size_t first = 0;
    while (first < n && start[first] >= 1 && start[first] <= 32)
        ++first;
    while (n > first && start[n - 1] >= 1 && start[n - 1] <= 32)
        --n;
    if (first == 0) {
        if (n < text.Length())
            text.Truncate(n);
        return;
    }
    LString kept;
    kept.Assign(start + first, n - first);
    LString::MoveTo(kept, text);
}

void SkipLineBreak(const wchar_t*& cursor) {
    wchar_t c = *cursor;
    if (c != L'\r' && c != L'\n')
        return;
    ++cursor;
    if ((*cursor == L'\r' || *cursor == L'\n') && *cursor != c)
        ++cursor;
}

void ReadTextLine(const wchar_t*& cursor, LString& out) {
    const wchar_t* start = cursor;
    while (*cursor && *cursor != L'\r' && *cursor != L'\n')
        ++cursor;
    out.Assign(start, cursor - start);
}

void AppendXmlEscaped(LByteBuffer& out, const wchar_t* text) {
    const wchar_t* run = text ? text : L"";
    for (const wchar_t* p = run;; ++p) {
        const char* replacement = nullptr;
        switch (*p) {
        case L'"':
            replacement = "&quot;";
            break;
        case L'&':
            replacement = "&amp;";
            break;
        case L'<':
            replacement = "&lt;";
            break;
        case L'>':
            replacement = "&gt;";
            break;
        default:
            break;
        }
        if (!replacement && *p)
            continue;
        out.AppendWideAsUtf8(run, p - run);
        if (!*p)
            return;
        out.AppendText(replacement);
        run = p + 1;
    }
}

void AppendXmlRaw(LByteBuffer& out, const wchar_t* text) {
    out.AppendWideAsUtf8(text ? text : L"");
}
