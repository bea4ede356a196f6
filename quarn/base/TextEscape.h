#pragma once
// The escaping and percent-coding loops shared by the wide, narrow and UTF-8 outputs of the
// formatter family (internal to quarn/base). A writer W offers:
//   void Ascii(const char* s, size_t n)   markup and escapes
//   void Run(const Char* s, size_t n)     text copied from the input

#include "quarn/base/TextConvert.h"

#include <cstddef>
#include <cstdint>

namespace text_escape {

inline bool IsUnreserved(uint32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '!' || c == '.' || c == '_' || c == '~';
}

// A hex digit of either case; any other character counts as 0.
inline uint8_t HexValue(uint32_t c) {
    if (c >= '0' && c <= '9')
        return uint8_t(c - '0');
    if (c >= 'A' && c <= 'F')
        return uint8_t(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return uint8_t(c - 'a' + 10);
    return 0;
}

template <class W> void WriteEscapedByte(W& w, uint8_t byte) {
    static const char digits[] = "0123456789ABCDEF";
    char escape[3] = {'%', digits[byte >> 4], digits[byte & 15]};
    w.Ascii(escape, 3);
}

// Each byte on its own: unreserved bytes as they are, the others as %XX.
template <class W> void PercentEncodeBytes(const char* text, W& w) {
    for (; text && *text; ++text) {
        uint8_t byte = uint8_t(*text);
        if (IsUnreserved(byte))
            w.Ascii(text, 1);
        else
            WriteEscapedByte(w, byte);
    }
}

// Each character as UTF-8 (a surrogate pair as one sequence, a lone surrogate U+FFFD), every
// byte escaped except unreserved ASCII.
template <class W> void PercentEncodeWide(const wchar_t* text, W& w) {
    size_t units;
    while (text) {
        uint32_t codePoint = ReadUtf16CodePoint(text, &units);
        if (!units)
            break;
        text += units;
        if (IsUnreserved(codePoint)) {
            char c = char(codePoint);
            w.Ascii(&c, 1);
            continue;
        }
        uint8_t bytes[4];
        int n = EncodeUtf8(codePoint, bytes);
        for (int i = 0; i < n; ++i)
            WriteEscapedByte(w, bytes[i]);
    }
}

// The entity of a markup character (& < > " '), or null.
inline const char* MarkupEntity(uint32_t c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&#39;";
    default:
        return nullptr;
    }
}

// HTML escaping with the line-break rule: the first break character B (CR or LF) opens a
// pending break; other break characters are ignored while it is pending (CR LF and LF CR count
// once) and each further B counts one more line. At the next other character or the end the
// break is written: one line "<br>", two "<p>"; lines beyond the second write "<br>" when met.
template <class Char, class W> void EscapeHtml(const Char* text, W& w) {
    if (!text)
        return;
    Char pending = 0;
    int lines = 0;
    const Char* run = text;
    for (const Char* p = text;; ++p) {
        Char c = *p;
        bool isBreak = c == '\r' || c == '\n';
        const char* entity = MarkupEntity(uint32_t(c));
        if (c && !isBreak && !entity && !lines)
            continue;
        if (p > run)
            w.Run(run, size_t(p - run));
        run = p + 1;
        if (isBreak) {
            if (!lines) {
                pending = c;
                lines = 1;
            } else if (c == pending && ++lines > 2) {
                w.Ascii("<br>", 4);
            }
            continue;
        }
        if (lines == 1)
            w.Ascii("<br>", 4);
        else if (lines >= 2)
            w.Ascii("<p>", 3);
        lines = 0;
        if (!c)
            break;
        if (entity) {
            const char* end = entity;
            while (*end)
                ++end;
            w.Ascii(entity, size_t(end - entity));
        } else {
            run = p;
        }
    }
}

// HTML escaping for an attribute value or a text area: & < > " ' as entities and CR and LF
// as character references, so the value reaches the browser's control as it is stored.
template <class Char, class W> void EscapeAttribute(const Char* text, W& w) {
    if (!text)
        return;
    const Char* run = text;
    for (const Char* p = text;; ++p) {
        const char* entity = *p == '\r'   ? "&#13;"
                             : *p == '\n' ? "&#10;"
                                          : MarkupEntity(uint32_t(*p));
        if (*p && !entity)
            continue;
        if (p > run)
            w.Run(run, size_t(p - run));
        if (!*p)
            break;
        const char* end = entity;
        while (*end)
            ++end;
        w.Ascii(entity, size_t(end - entity));
        run = p + 1;
    }
}

// Percent-decoding up to the end or the first character of stops: '+' is a space, '%' and two
// characters one byte (a decoded zero is dropped), a '%' with fewer than two characters after
// it ends the text. The output D offers Byte(uint8_t) for decoded bytes and Char(Char) for the
// characters copied as they are. Returns the characters consumed.
template <class Char, class D> size_t PercentDecode(const Char* text, const char* stops, D& out) {
    const Char* p = text;
    for (; p && *p; ++p) {
        Char c = *p;
        bool stop = false;
        for (const char* s = stops; *s && !stop; ++s)
            stop = Char(*s) == c;
        if (stop)
            break;
        if (c == '+') {
            out.Byte(' ');
        } else if (c == '%') {
            if (!p[1] || !p[2]) {
                while (*p)
                    ++p;
                break;
            }
            uint8_t byte = uint8_t(HexValue(uint32_t(p[1])) << 4 | HexValue(uint32_t(p[2])));
            p += 2;
            if (byte)
                out.Byte(byte);
        } else {
            out.Char(c);
        }
    }
    return size_t(p - text);
}

} // namespace text_escape
