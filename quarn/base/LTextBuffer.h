#pragma once
// Bounded wide-text buffer over storage the caller owns. Appends stop silently at the capacity
// (the rest is dropped) and write no terminator: the owner terminates.
//
// The formatters of this family copy the format and add two conversions to printf's:
//   %s  the text argument as it is (a null argument appends nothing)
//   %H  the text argument HTML-escaped (& < > " ' and line breaks, see AppendHtml)
//   %A  the text argument escaped for an attribute value or a text area: & < > " ' as
//       entities, CR and LF as &#13; and &#10; (no line-break rule)
//   %U  the text argument percent-encoded as UTF-8 (see AppendUrlEncoded)
//   %%  a literal percent sign
//   %e %f %g  a double, always with '.' as the decimal point (never the process locale)
//   any other conversion (d, u, x, X, c, o ...) applies the width and precision to a 32-bit
//   argument; the length modifiers ll, I64 and z take a 64-bit one, %p a pointer.
//   %S takes a text of the other width (UTF-8 in wide formats, wide in narrow ones).
// Width and precision are digits and '.'; the flags '-', '+', ' ' and '#' pass to printf.

#include <cstdarg>
#include <cstddef>

class LTextBuffer {
public:
    // capacity: characters that may be written (give one below the storage size to leave room
    // for Terminate).
    LTextBuffer(wchar_t* storage, size_t capacity) : m_chars(storage), m_capacity(capacity) {}

    // Appends formatted text; returns the new count.
    size_t Format(const wchar_t* format, ...);
    size_t FormatV(const wchar_t* format, va_list args);

    void Append(const wchar_t* text);
    void Append(const wchar_t* text, size_t n);
    void AppendChar(wchar_t c);
    // HTML escaping: & < > " ' as entities; a line break (CR, LF, CR LF or LF CR) as "<br>",
    // two as "<p>", each further one as one more "<br>" before the "<p>".
    void AppendHtml(const wchar_t* text);
    // Unreserved characters (A-Z a-z 0-9 - ! . _ ~) as they are, every other character as
    // its UTF-8 bytes in %XX escapes; a surrogate pair is one 4-byte sequence, a lone
    // surrogate U+FFFD.
    void AppendUrlEncoded(const wchar_t* text);
    // Percent-decoding: '+' is a space, %XX a byte (non-hex digits count as 0, a decoded zero
    // is dropped, a '%' with fewer than two characters after it ends the text); runs of bytes
    // of 128 and above are read as UTF-8.
    void AppendUrlDecoded(const wchar_t* text);

    // Writes a zero after the text (the storage must hold capacity + 1 characters).
    void Terminate() { m_chars[m_count] = 0; }
    void Clear() { m_count = 0; }

    const wchar_t* Chars() const { return m_chars; }
    size_t Count() const { return m_count; }
    size_t Capacity() const { return m_capacity; }
    bool IsFull() const { return m_count >= m_capacity; }

private:
    wchar_t* m_chars;
    size_t m_count = 0;
    size_t m_capacity;
};

// Formats into a fixed wide buffer of size characters, always terminated (nothing when size
// is 0); returns the count written.
size_t FormatEscaped(wchar_t* buffer, size_t size, const wchar_t* format, ...);

// Percent-encodes (as LTextBuffer::AppendUrlEncoded) into a 260-character buffer, at most 259
// characters kept.
void UrlEncodeInto(wchar_t* out260, const wchar_t* text);
// Percent-decodes (as LTextBuffer::AppendUrlDecoded) into a 260-character buffer.
void DecodeUrlText(wchar_t* out260, const wchar_t* text);
