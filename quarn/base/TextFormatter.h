#pragma once
// The conversion loop shared by every formatter of the family (internal to quarn/base; the
// conversions are listed in LTextBuffer.h). A writer W for format characters Char offers:
//   void Ascii(const char* s, size_t n)      escapes and markup
//   void Run(const Char* s, size_t n)        format text, %s texts and printed numbers
//   void Html(const Char* text)              %H
//   void Attribute(const Char* text)         %A
//   void Url(const Char* text)               %U
//   void Other(const Other* text)            %S, a text of the other width

#include <locale.h>

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <type_traits>

namespace text_format {

// The "C" locale, created once: doubles are printed with '.' whatever the process locale.
_locale_t CLocale();

inline int Print(char* out, size_t size, const char* spec, va_list args) {
    return _vsnprintf_l(out, size, spec, CLocale(), args);
}

inline int Print(wchar_t* out, size_t size, const wchar_t* spec, va_list args) {
    return _vsnwprintf_l(out, size, spec, CLocale(), args);
}

// Prints one argument with a printf specification and hands the result to the writer.
template <class Char, class W> void PrintOne(W& w, const Char* spec, ...) {
    Char small[512];
    Char* out = small;
    size_t size = sizeof small / sizeof small[0];
    int n;
    for (;;) {
        va_list args;
        va_start(args, spec);
        n = Print(out, size, spec, args);
        va_end(args);
        if (n >= 0 && size_t(n) < size)
            break;
        if (out != small)
            delete[] out;
        // A huge width or precision: try again with more room, up to 1 MB.
        size *= 8;
        if (size > (1u << 20)) {
            n = 0;
            out = nullptr;
            break;
        }
        out = new Char[size];
    }
    if (n > 0)
        w.Run(out, size_t(n));
    if (out != small)
        delete[] out;
}

template <class Char> size_t Length(const Char* text) {
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

template <class Char, class W> void Run(W& w, const Char* format, va_list args) {
    using OtherChar = std::conditional_t<sizeof(Char) == 1, wchar_t, char>;
    const Char* literal = format;
    const Char* p = format;
    while (*p) {
        if (*p != '%') {
            ++p;
            continue;
        }
        if (p > literal)
            w.Run(literal, size_t(p - literal));
        ++p;
        // "%" + flags, width and precision (at most 257) + length + conversion + zero.
        Char spec[264];
        size_t n = 0;
        spec[n++] = '%';
        while (n < 258 && *p &&
               (*p == '.' || (*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == ' ' ||
                *p == '#'))
            spec[n++] = *p++;
        // Length modifiers: l and h keep 32 bits (long is 32 bits here), ll, I64, z and I
        // take 64 bits.
        bool wide64 = false;
        if (p[0] == 'l' && p[1] == 'l') {
            wide64 = true;
            p += 2;
        } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            wide64 = true;
            p += 3;
        } else if (*p == 'z' || *p == 'I') {
            wide64 = true;
            ++p;
        } else if (*p == 'l' || *p == 'h') {
            ++p;
        }
        Char conversion = *p;
        if (!conversion) {
            literal = p; // a lone '%' at the end writes nothing
            break;
        }
        ++p;
        literal = p;
        switch (conversion) {
        case 's': {
            const Char* text = va_arg(args, const Char*);
            if (text)
                w.Run(text, Length(text));
            break;
        }
        case 'S': {
            const OtherChar* text = va_arg(args, const OtherChar*);
            if (text)
                w.Other(text);
            break;
        }
        case 'H':
            w.Html(va_arg(args, const Char*));
            break;
        case 'A':
            w.Attribute(va_arg(args, const Char*));
            break;
        case 'U':
            w.Url(va_arg(args, const Char*));
            break;
        case '%':
            w.Ascii("%", 1);
            break;
        case 'n':
            (void)va_arg(args, void*); // never writes through an argument
            break;
        case 'e':
        case 'f':
        case 'g':
        case 'E':
        case 'G':
            spec[n++] = conversion;
            spec[n] = 0;
            PrintOne(w, spec, va_arg(args, double));
            break;
        case 'p':
            spec[n++] = conversion;
            spec[n] = 0;
            PrintOne(w, spec, va_arg(args, void*));
            break;
        default:
            if (wide64) {
                spec[n++] = 'I';
                spec[n++] = '6';
                spec[n++] = '4';
            }
            spec[n++] = conversion;
            spec[n] = 0;
            if (wide64)
                PrintOne(w, spec, va_arg(args, int64_t));
            else
                PrintOne(w, spec, va_arg(args, int));
            break;
        }
    }
    if (p > literal)
        w.Run(literal, size_t(p - literal));
}

} // namespace text_format
