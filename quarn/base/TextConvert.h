#pragma once
// UTF-8 and ANSI conversions, temporary converted copies and bounded copies.
// UTF-16 surrogate pairs travel as one 4-byte UTF-8 sequence; a lone surrogate becomes U+FFFD;
// invalid UTF-8 decodes to U+FFFD (one per bad sequence) unless a function says otherwise.

#include <cstddef>
#include <cstdint>

class LString;

// The code point at text (one unit, or two when they form a surrogate pair; a lone surrogate
// gives U+FFFD); *units receives the units read (0 at the terminator).
uint32_t ReadUtf16CodePoint(const wchar_t* text, size_t* units);
// The same over at most available units (no terminator needed).
uint32_t ReadUtf16CodePoint(const wchar_t* text, size_t available, size_t* units);
// Writes the UTF-8 bytes of a code point (a surrogate value gives U+FFFD); returns 1 to 4.
int EncodeUtf8(uint32_t codePoint, uint8_t out[4]);
// Reads one UTF-8 sequence of at most available bytes; *bytes receives its length (at least
// 1). Returns the code point, or U+FFFD for an invalid sequence (*valid set false).
uint32_t DecodeUtf8(const uint8_t* text, size_t available, size_t* bytes, bool* valid);
// Writes a code point as UTF-16 (two units above U+FFFF); returns 1 or 2.
int EncodeUtf16(uint32_t codePoint, wchar_t out[2]);

// One UTF-16 unit alone as terminated UTF-8 into out (at least 4 bytes; a surrogate unit gives
// U+FFFD); returns the byte count.
int WideCharToUtf8(wchar_t unit, char* out);
// The character at text (a surrogate pair is read as one) as terminated UTF-8 into out (at
// least 5 bytes); returns the UTF-16 units consumed (0 at the terminator).
size_t WideCharToUtf8(const wchar_t* text, char* out);

// Into fixed buffers whose last element is always 0; a character is never cut in half.
// Return the count written without the terminator.
size_t WideToUtf8(char* out, size_t capacity, const wchar_t* text);
size_t Utf8ToWide(size_t capacity, wchar_t* out, const char* text);
// The ANSI code page (characters it lacks become '?'); output always terminated.
size_t AnsiToWide260(wchar_t* out260, const char* text);
size_t WideToAnsi(size_t capacity, char* out, const wchar_t* text);

// A temporary UTF-8 copy of a wide text: inline for short texts (six times the length below
// 260), else on the heap. The text lives until the next From call or the destruction.
class LUtf8Temp {
public:
    LUtf8Temp() = default;
    explicit LUtf8Temp(const wchar_t* text) { FromWide(text); }
    ~LUtf8Temp();
    LUtf8Temp(const LUtf8Temp&) = delete;
    LUtf8Temp& operator=(const LUtf8Temp&) = delete;

    const char* FromWide(const wchar_t* text);
    const char* FromString(const LString& text);
    const char* Text() const { return m_text; }

private:
    char* m_text = m_inline;
    char m_inline[260] = {};
    char* m_heap = nullptr;
};

// A temporary wide copy of a UTF-8 text: inline when the text with its terminator is at most
// 260 bytes, else on the heap.
class LWideTemp {
public:
    LWideTemp() = default;
    explicit LWideTemp(const char* utf8) { FromUtf8(utf8); }
    ~LWideTemp();
    LWideTemp(const LWideTemp&) = delete;
    LWideTemp& operator=(const LWideTemp&) = delete;

    const wchar_t* FromUtf8(const char* utf8);
    const wchar_t* Text() const { return m_text; }

private:
    wchar_t* m_text = m_inline;
    wchar_t m_inline[260] = {};
    wchar_t* m_heap = nullptr;
};

// At most capacity - 1 characters, always terminated (nothing when capacity is 0); return the
// count copied. A null source copies "".
size_t CopyStringW(const wchar_t* src, wchar_t* dst, size_t capacity);
size_t CopyStringA(const char* src, char* dst, size_t capacity);

// Plain bounded printf (Microsoft conversions, no %H or %U): always terminated at
// capacity - 1, nothing when capacity is not positive. Return the count written.
int FormatStringW(wchar_t* buffer, int capacity, const wchar_t* format, ...);
int FormatStringA(char* buffer, int capacity, const char* format, ...);
