#include "quarn/xml/LXmlReader.h"

#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"
#include "quarn/xml/XmlText.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>

namespace {

constexpr size_t kMaxNameLength = 259;
constexpr size_t kMaxEntityLength = 22;
constexpr unsigned kAbortInterval = 512;
constexpr int kMaxDepth = 500;

const wchar_t kEntityError[] =
    L"Strings starting with an ampersand (&) must end with a semicolon (;). Either replace the "
    L"'&' with '&amp;' or add a ';' at the end of the control string.";

bool IsQuote(wchar_t c) {
    return c == L'"' || c == L'\'';
}

bool EndsName(wchar_t c) {
    return IsXmlSpace(c) || c == L'/' || c == L'=' || c == L'>';
}

// The value of a numeric reference body ("x41" or "65"); hexadecimal digits of either case,
// other characters ignored.
unsigned long NumericReference(const wchar_t* body, size_t n) {
    unsigned long value = 0;
    bool hex = n > 0 && (body[0] == L'x' || body[0] == L'X');
    for (size_t i = hex ? 1 : 0; i < n; ++i) {
        wchar_t c = body[i];
        unsigned digit;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (hex && c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        else if (hex && c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        else
            continue;
        value = value * (hex ? 16 : 10) + digit;
        if (value > 0x10FFFF)
            value = 0x110000; // out of range: stays out of range, never wraps
    }
    return value;
}

} // namespace

LXmlReader::LXmlReader(const wchar_t* text) : m_position(text ? text : L"") {}

void LXmlReader::SetAbortCallback(AbortCallback callback, void* context) {
    m_abort = callback;
    m_abortContext = context;
}

wchar_t LXmlReader::Peek() const {
    if (m_stopped)
        return 0;
    wchar_t c = *m_position;
    return c == L'\r' ? L'\n' : c;
}

wchar_t LXmlReader::Next() {
    if (AtEnd())
        return 0;
    wchar_t c = *m_position++;
    if (c == L'\r' || c == L'\n') {
        wchar_t other = c == L'\r' ? L'\n' : L'\r';
        if (*m_position == other)
            ++m_position;
        ++m_line;
        m_column = 1;
        c = L'\n';
    } else {
        ++m_column;
    }
    if (m_abort && ++m_sinceAsked >= kAbortInterval) {
        m_sinceAsked = 0;
        m_stopped = m_abort(m_abortContext);
    }
    return c;
}

bool LXmlReader::LookingAt(const wchar_t* text) const {
    return !m_stopped && wcsncmp(m_position, text, wcslen(text)) == 0;
}

void LXmlReader::Fail(const wchar_t* message) {
    // After an abort the text looks cut off; that is no fault of the document.
    if (m_error || m_stopped)
        return;
    m_error = true;
    wchar_t prefix[64];
    FormatStringW(prefix, 64, L"Ln %d, Col %d: ", m_line, m_column);
    m_errorText.Assign(prefix);
    m_errorText.Append(message);
}

void LXmlReader::FailFormat(const wchar_t* format, ...) {
    if (m_error || m_stopped)
        return;
    va_list args;
    va_start(args, format);
    int n = _vscwprintf(format, args);
    va_end(args);
    LString message;
    message.Reserve(n + 1);
    va_start(args, format);
    _vsnwprintf(message.Buffer(), n + 1, format, args);
    va_end(args);
    message.Buffer()[n] = 0;
    Fail(message.Buffer());
}

bool LXmlReader::EnterElement() {
    if (m_depth >= kMaxDepth) {
        Fail(L"Elements are nested too deeply.");
        m_stopped = true;
        return false;
    }
    ++m_depth;
    return true;
}

void LXmlReader::ReadEntity(LString& out) {
    // Look ahead for the ';' first, so that a bare '&' leaves the text after it unread.
    size_t n = 0;
    while (n < kMaxEntityLength && m_position[n] != L';') {
        if (m_position[n] == 0 || IsXmlSpace(m_position[n]))
            break;
        ++n;
    }
    if (m_position[n] != L';') {
        Fail(kEntityError);
        out.AppendChar(L'&');
        return;
    }
    const wchar_t* body = m_position;
    for (size_t i = 0; i <= n; ++i)
        Next();
    static const struct {
        const wchar_t* name;
        wchar_t c;
    } kNamed[] = {{L"amp", L'&'}, {L"gt", L'>'}, {L"lt", L'<'}, {L"quot", L'"'}, {L"apos", L'\''}};
    for (const auto& entity : kNamed) {
        if (wcslen(entity.name) == n && wcsncmp(body, entity.name, n) == 0) {
            out.AppendChar(entity.c);
            return;
        }
    }
    if (n == 0 || body[0] != L'#') {
        out.AppendChar(L'&');
        return;
    }
    unsigned long code = NumericReference(body + 1, n - 1);
    // A reference to nothing printable (zero, out of range) would cut the text; it is dropped.
    if (code == 0 || code > 0x10FFFF)
        return;
    wchar_t units[2];
    out.Append(units, EncodeUtf16(code, units));
}

void LXmlReader::ReadName(LString& out, bool tagName) {
    out.Clear();
    bool quoted = false;
    size_t kept = 0;
    while (!AtEnd()) {
        wchar_t c = Peek();
        if (!quoted && EndsName(c))
            break;
        Next();
        if (IsQuote(c)) {
            quoted = !quoted;
            continue;
        }
        if (kept < kMaxNameLength) {
            if (c == L'&')
                ReadEntity(out);
            else
                out.AppendChar(c);
            kept = out.Length();
        } else if (c == L'&') {
            LString dropped;
            ReadEntity(dropped);
        }
        if (!tagName)
            continue;
        if ((kept == 3 && out == L"!--") ||
            (kept == 8 && (out == L"!DOCTYPE" || out == L"![CDATA[")))
            break;
    }
    if (out.Length() > kMaxNameLength)
        out.Truncate(kMaxNameLength);
}

void LXmlReader::ReadTagName(LString& out) {
    ReadName(out, true);
}

void LXmlReader::ReadAttributeName(LString& out) {
    ReadName(out, false);
}

void LXmlReader::ReadAttributeValue(LString& out) {
    out.Clear();
    if (Peek() == L' ')
        Next();
    wchar_t quote = 0;
    while (!AtEnd()) {
        wchar_t c = Peek();
        if (!quote && EndsName(c))
            break;
        Next();
        if (IsQuote(c) && (!quote || c == quote)) {
            quote = quote ? 0 : c;
            continue;
        }
        if (c == L'&')
            ReadEntity(out);
        else
            out.AppendChar(c);
    }
}
