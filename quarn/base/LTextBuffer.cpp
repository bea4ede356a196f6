#include "quarn/base/LTextBuffer.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/TextFormatter.h"
#include "quarn/base/TextWriters.h"

#include <cwchar>

using text_writers::WideWriter;

size_t LTextBuffer::Format(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    size_t count = FormatV(format, args);
    va_end(args);
    return count;
}

size_t LTextBuffer::FormatV(const wchar_t* format, va_list args) {
    WideWriter<LTextBuffer> writer{*this};
    text_format::Run(writer, format, args);
    return m_count;
}

void LTextBuffer::Append(const wchar_t* text) {
    if (text)
        Append(text, wcslen(text));
}

void LTextBuffer::Append(const wchar_t* text, size_t n) {
    if (n > m_capacity - m_count)
        n = m_capacity - m_count;
    if (n)
        wmemcpy(m_chars + m_count, text, n);
    m_count += n;
}

void LTextBuffer::AppendChar(wchar_t c) {
    if (m_count < m_capacity)
        m_chars[m_count++] = c;
}

void LTextBuffer::AppendHtml(const wchar_t* text) {
    WideWriter<LTextBuffer> writer{*this};
    writer.Html(text);
}

void LTextBuffer::AppendUrlEncoded(const wchar_t* text) {
    WideWriter<LTextBuffer> writer{*this};
    writer.Url(text);
}

namespace {

// Decoded bytes of 128 and above are gathered and read as UTF-8 when their run ends.
struct WideDecoder {
    LTextBuffer& out;
    LByteBuffer run;

    void Flush() {
        const uint8_t* p = run.Data();
        size_t left = run.Length();
        while (left) {
            size_t bytes;
            bool valid;
            wchar_t units[2];
            int n = EncodeUtf16(DecodeUtf8(p, left, &bytes, &valid), units);
            out.Append(units, size_t(n));
            p += bytes;
            left -= bytes;
        }
        run.Clear();
    }
    void Byte(uint8_t byte) {
        if (byte >= 128) {
            run.AppendByte(byte);
            return;
        }
        Flush();
        out.AppendChar(wchar_t(byte));
    }
    void Char(wchar_t c) {
        Flush();
        out.AppendChar(c);
    }
};

} // namespace

void LTextBuffer::AppendUrlDecoded(const wchar_t* text) {
    WideDecoder decoder{*this, {}};
    text_escape::PercentDecode(text, "", decoder);
    decoder.Flush();
}

size_t FormatEscaped(wchar_t* buffer, size_t size, const wchar_t* format, ...) {
    if (!size)
        return 0;
    LTextBuffer text(buffer, size - 1);
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    text.Terminate();
    return text.Count();
}

void UrlEncodeInto(wchar_t* out260, const wchar_t* text) {
    LTextBuffer buffer(out260, 259);
    buffer.AppendUrlEncoded(text);
    buffer.Terminate();
}

void DecodeUrlText(wchar_t* out260, const wchar_t* text) {
    LTextBuffer buffer(out260, 259);
    buffer.AppendUrlDecoded(text);
    buffer.Terminate();
}
