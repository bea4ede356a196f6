#pragma once
// Growable byte buffer: UTF-8 text, file contents and network data. Growth writes a zero byte
// after the contents, so a filled buffer reads as a narrow text; the append calls
// (StartAppend, AppendByte, Append) do not terminate: call Terminate when a text is wanted.

#include <cstdarg>
#include <cstddef>
#include <cstdint>

class LByteBuffer {
public:
    LByteBuffer() = default;
    LByteBuffer(const LByteBuffer& other);
    LByteBuffer(LByteBuffer&& other) noexcept;
    LByteBuffer& operator=(const LByteBuffer& other);
    LByteBuffer& operator=(LByteBuffer&& other) noexcept;
    ~LByteBuffer();

    // Empties the buffer and reserves 260 bytes for a run of appends.
    void StartAppend();
    void AppendByte(uint8_t byte);
    void Append(const void* bytes, size_t n);
    void Reserve(size_t n);
    void Terminate();
    void Clear() { m_length = 0; }
    // Cuts the contents to n bytes (n not above the length).
    void Truncate(size_t n);
    // Hands the block to the caller, who frees it with delete[]; the buffer is left empty.
    uint8_t* Detach();

    // Text appenders keep the contents terminated (the zero not counted).
    // Formatting (the conversions of LTextBuffer, with %H and %U): FormatV appends with a
    // narrow format whose %s, %H and %U take narrow texts, copied as bytes; SetFormat empties
    // first; FormatWideV and AppendFormatWide take a wide format and arguments and append
    // UTF-8.
    void FormatV(const char* format, va_list args);
    void AppendFormat(const char* format, ...);
    void SetFormat(const char* format, ...);
    void FormatWideV(const wchar_t* format, va_list args);
    void AppendFormatWide(const wchar_t* format, ...);
    // HTML escaping as LTextBuffer::AppendHtml, of a narrow or a wide (to UTF-8) text.
    void AppendHtml(const char* text);
    void AppendHtmlWide(const wchar_t* text);
    // Percent-encoding: the narrow form escapes byte by byte; the wide form encodes each
    // character as UTF-8 (a surrogate pair as one 4-byte sequence, a lone surrogate U+FFFD).
    void AppendUrlEncoded(const char* text);
    void AppendUrlEncodedWide(const wchar_t* text);
    // The URL-form encoding of names and values (the same as AppendUrlEncodedWide; a space is
    // %20, never '+').
    void AppendFormEncoded(const wchar_t* text);
    // Replaces the contents with the text in the ANSI code page.
    void AssignAnsi(const wchar_t* text);
    // A code point (or one UTF-16 unit; a surrogate value gives U+FFFD) as UTF-8.
    void AppendUtf8Char(uint32_t codePoint);
    void AppendWideAsUtf8(const wchar_t* text);
    void AppendWideAsUtf8(const wchar_t* text, size_t n);
    // A narrow text as it is.
    void AppendText(const char* text);

    bool IsEmpty() const { return m_length == 0; }
    const uint8_t* Data() const { return m_bytes; }
    uint8_t* Data() { return m_bytes; }
    // The contents as a narrow text; "" when nothing was ever stored.
    const char* Text() const { return m_bytes ? reinterpret_cast<const char*>(m_bytes) : ""; }
    size_t Length() const { return m_length; }
    size_t Capacity() const { return m_capacity; }

private:
    uint8_t* m_bytes = nullptr;
    size_t m_length = 0;
    size_t m_capacity = 0;
};
