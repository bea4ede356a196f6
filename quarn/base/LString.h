#pragma once
// Growable wide string: the program's text type. UTF-16 in memory, kept terminated.

#include <cstdarg>
#include <cstddef>

class LString {
public:
    LString() = default;
    explicit LString(const wchar_t* text);
    LString(const LString& other);
    LString(LString&& other) noexcept;
    LString& operator=(const LString& other);
    LString& operator=(LString&& other) noexcept;
    ~LString();

    void InitCopy(const LString& other);
    void InitWithCapacity(size_t n);
    void Assign(const wchar_t* text);
    void Assign(const wchar_t* text, size_t n);
    void AssignString(const LString& other);
    static void MoveTo(LString& source, LString& target);

    void Append(const wchar_t* text);
    void Append(const wchar_t* text, size_t n);
    void AppendString(const LString& other);
    void AppendChar(wchar_t c);
    // Appends without terminating (a run of PutChar ends with Terminate).
    void PutChar(wchar_t c);
    void Terminate();
    void Reserve(size_t n);
    void Clear();
    // Cuts the text to n characters (n not above the length).
    void Truncate(size_t n);

    // Text formatting (the conversions of LTextBuffer, with %H and %U). FormatV and
    // AppendFormatEscaped append; FormatEscaped clears first and reserves 260.
    void FormatV(const wchar_t* format, va_list args);
    void FormatEscaped(const wchar_t* format, ...);
    void AppendFormatEscaped(const wchar_t* format, ...);
    // As LTextBuffer::AppendHtml and LTextBuffer::AppendUrlEncoded.
    void AppendHtml(const wchar_t* text);
    void AppendUrlEncoded(const wchar_t* text);
    // Sets the text from UTF-8; empty for empty, null or invalid input. Answers whether the
    // input was valid.
    bool AssignUtf8(const char* utf8);
    bool AssignUtf8(const char* utf8, size_t n);

    bool IsEmpty() const { return !m_chars || m_chars[0] == 0; }
    // Never null: a string without a buffer reads as "".
    const wchar_t* Text() const { return m_chars ? m_chars : L""; }
    wchar_t* Buffer() { return m_chars; }
    size_t Length() const { return m_length; }
    size_t Capacity() const { return m_capacity; }
    bool operator==(const wchar_t* text) const;

private:
    void Grow(size_t n);

    wchar_t* m_chars = nullptr;
    size_t m_length = 0;
    size_t m_capacity = 0; // in characters, including room for the terminator
};
