// LByteBuffer's text appenders and formatters. Every one leaves the contents terminated.
#include "quarn/base/LByteBuffer.h"

#include "quarn/base/TextConvert.h"
#include "quarn/base/TextFormatter.h"
#include "quarn/base/TextWriters.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

using text_writers::ByteWriter;
using text_writers::Utf8Writer;

void LByteBuffer::FormatV(const char* format, va_list args) {
    ByteWriter writer{*this};
    text_format::Run(writer, format, args);
    Terminate();
}

void LByteBuffer::AppendFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void LByteBuffer::SetFormat(const char* format, ...) {
    Clear();
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void LByteBuffer::FormatWideV(const wchar_t* format, va_list args) {
    Utf8Writer writer{*this};
    text_format::Run(writer, format, args);
    Terminate();
}

void LByteBuffer::AppendFormatWide(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatWideV(format, args);
    va_end(args);
}

void LByteBuffer::AppendHtml(const char* text) {
    ByteWriter writer{*this};
    writer.Html(text);
    Terminate();
}

void LByteBuffer::AppendHtmlWide(const wchar_t* text) {
    Utf8Writer writer{*this};
    writer.Html(text);
    Terminate();
}

void LByteBuffer::AppendUrlEncoded(const char* text) {
    ByteWriter writer{*this};
    writer.Url(text);
    Terminate();
}

void LByteBuffer::AppendUrlEncodedWide(const wchar_t* text) {
    Utf8Writer writer{*this};
    writer.Url(text);
    Terminate();
}

void LByteBuffer::AppendFormEncoded(const wchar_t* text) {
    AppendUrlEncodedWide(text);
}

void LByteBuffer::AssignAnsi(const wchar_t* text) {
    Clear();
    int n =
        text && *text ? WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr) : 0;
    if (n > 1) {
        Reserve(size_t(n));
        WideCharToMultiByte(CP_ACP, 0, text, -1, reinterpret_cast<char*>(Data()), n, nullptr,
                            nullptr);
        // The conversion wrote into the block directly; n counts the terminator.
        m_length = size_t(n - 1);
    }
    Terminate();
}

void LByteBuffer::AppendUtf8Char(uint32_t codePoint) {
    uint8_t bytes[4];
    Append(bytes, size_t(EncodeUtf8(codePoint, bytes)));
    Terminate();
}

void LByteBuffer::AppendWideAsUtf8(const wchar_t* text) {
    if (text)
        AppendWideAsUtf8(text, wcslen(text));
    else
        Terminate();
}

void LByteBuffer::AppendWideAsUtf8(const wchar_t* text, size_t n) {
    size_t units;
    for (size_t i = 0; i < n; i += units) {
        uint8_t bytes[4];
        Append(bytes, size_t(EncodeUtf8(ReadUtf16CodePoint(text + i, n - i, &units), bytes)));
    }
    Terminate();
}

void LByteBuffer::AppendText(const char* text) {
    if (text)
        Append(text, strlen(text));
    Terminate();
}
