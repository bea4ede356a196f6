#pragma once
// The outputs of the formatter family (internal to quarn/base): writers for the loops of
// TextFormatter.h and TextEscape.h. Narrow texts are UTF-8 throughout.

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/base/TextEscape.h"

#include <cstring>

namespace text_writers {

// Wide output into any sink with Append(text, n) and AppendChar (LString, LTextBuffer).
template <class Sink> struct WideWriter {
    Sink& sink;
    void Ascii(const char* s, size_t n) {
        for (size_t i = 0; i < n; ++i)
            sink.AppendChar(wchar_t(uint8_t(s[i])));
    }
    void Run(const wchar_t* s, size_t n) { sink.Append(s, n); }
    void Html(const wchar_t* text) { text_escape::EscapeHtml(text, *this); }
    void Attribute(const wchar_t* text) { text_escape::EscapeAttribute(text, *this); }
    void Url(const wchar_t* text) { text_escape::PercentEncodeWide(text, *this); }
    void Other(const char* utf8) {
        LWideTemp wide(utf8);
        sink.Append(wide.Text());
    }
};

// Narrow format and texts copied as bytes into a byte buffer.
struct ByteWriter {
    LByteBuffer& buffer;
    void Ascii(const char* s, size_t n) { buffer.Append(s, n); }
    void Run(const char* s, size_t n) { buffer.Append(s, n); }
    void Html(const char* text) { text_escape::EscapeHtml(text, *this); }
    void Attribute(const char* text) { text_escape::EscapeAttribute(text, *this); }
    void Url(const char* text) { text_escape::PercentEncodeBytes(text, *this); }
    void Other(const wchar_t* text) { buffer.AppendWideAsUtf8(text); }
};

// Wide format and texts converted to UTF-8 into a byte buffer.
struct Utf8Writer {
    LByteBuffer& buffer;
    void Ascii(const char* s, size_t n) { buffer.Append(s, n); }
    void Run(const wchar_t* s, size_t n) { buffer.AppendWideAsUtf8(s, n); }
    void Html(const wchar_t* text) { text_escape::EscapeHtml(text, *this); }
    void Attribute(const wchar_t* text) { text_escape::EscapeAttribute(text, *this); }
    void Url(const wchar_t* text) { text_escape::PercentEncodeWide(text, *this); }
    void Other(const char* utf8) { buffer.Append(utf8, strlen(utf8)); }
};

} // namespace text_writers
