// LString's formatters, escapes and UTF-8 input.
#include "quarn/base/LString.h"

#include "quarn/base/TextConvert.h"
#include "quarn/base/TextFormatter.h"
#include "quarn/base/TextWriters.h"

#include <cstring>

using text_writers::WideWriter;

void LString::FormatV(const wchar_t* format, va_list args) {
    WideWriter<LString> writer{*this};
    text_format::Run(writer, format, args);
    Terminate();
}

void LString::FormatEscaped(const wchar_t* format, ...) {
    Clear();
    Reserve(260);
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void LString::AppendFormatEscaped(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void LString::AppendHtml(const wchar_t* text) {
    WideWriter<LString> writer{*this};
    writer.Html(text);
    Terminate();
}

void LString::AppendUrlEncoded(const wchar_t* text) {
    WideWriter<LString> writer{*this};
    writer.Url(text);
    Terminate();
}

bool LString::AssignUtf8(const char* utf8) {
    return AssignUtf8(utf8, utf8 ? strlen(utf8) : 0);
}

bool LString::AssignUtf8(const char* utf8, size_t n) {
    Clear();
    if (!n)
        return utf8 != nullptr;
    // A UTF-8 text never needs more UTF-16 units than it has bytes.
    Reserve(n + 1);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(utf8);
    while (n) {
        size_t bytes;
        bool valid;
        uint32_t codePoint = DecodeUtf8(p, n, &bytes, &valid);
        if (!valid) {
            Clear();
            return false;
        }
        wchar_t units[2];
        Append(units, size_t(EncodeUtf16(codePoint, units)));
        p += bytes;
        n -= bytes;
    }
    return true;
}
