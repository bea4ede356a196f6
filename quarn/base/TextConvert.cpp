#include "quarn/base/TextConvert.h"

#include "quarn/base/LString.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

constexpr uint32_t Replacement = 0xFFFD;

bool IsHighSurrogate(uint32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(uint32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

uint32_t ReadUtf16CodePoint(const wchar_t* text, size_t available, size_t* units) {
    if (!available) {
        *units = 0;
        return 0;
    }
    uint32_t first = static_cast<uint16_t>(text[0]);
    *units = 1;
    if (IsHighSurrogate(first)) {
        uint32_t second = available > 1 ? static_cast<uint16_t>(text[1]) : 0;
        if (!IsLowSurrogate(second))
            return Replacement;
        *units = 2;
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }
    return IsLowSurrogate(first) ? Replacement : first;
}

uint32_t ReadUtf16CodePoint(const wchar_t* text, size_t* units) {
    // A terminator is never a low surrogate, so looking at two units is safe.
    return ReadUtf16CodePoint(text, text[0] ? 2 : 0, units);
}

int EncodeUtf8(uint32_t codePoint, uint8_t out[4]) {
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        codePoint = Replacement;
    if (codePoint < 0x80) {
        out[0] = uint8_t(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = uint8_t(0xC0 | (codePoint >> 6));
        out[1] = uint8_t(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        out[0] = uint8_t(0xE0 | (codePoint >> 12));
        out[1] = uint8_t(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = uint8_t(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = uint8_t(0xF0 | (codePoint >> 18));
    out[1] = uint8_t(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = uint8_t(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = uint8_t(0x80 | (codePoint & 0x3F));
    return 4;
}

uint32_t DecodeUtf8(const uint8_t* text, size_t available, size_t* bytes, bool* valid) {
    *bytes = 1;
    *valid = true;
    uint8_t lead = text[0];
    if (lead < 0x80)
        return lead;
    size_t length;
    uint32_t value;
    // The range the second byte must fall in keeps out overlong forms, surrogates and values
    // above U+10FFFF.
    uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        *valid = false;
        return Replacement;
    }
    for (size_t i = 1; i < length; ++i) {
        uint8_t next = i < available ? text[i] : 0;
        bool inRange = i == 1 ? (next >= low && next <= high) : (next >= 0x80 && next <= 0xBF);
        if (!inRange) {
            // The bytes read so far form one bad sequence; the next byte starts afresh.
            *bytes = i;
            *valid = false;
            return Replacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    *bytes = length;
    return value;
}

int EncodeUtf16(uint32_t codePoint, wchar_t out[2]) {
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        codePoint = Replacement;
    if (codePoint < 0x10000) {
        out[0] = wchar_t(codePoint);
        return 1;
    }
    codePoint -= 0x10000;
    out[0] = wchar_t(0xD800 + (codePoint >> 10));
    out[1] = wchar_t(0xDC00 + (codePoint & 0x3FF));
    return 2;
}

int WideCharToUtf8(wchar_t unit, char* out) {
    int n = EncodeUtf8(static_cast<uint16_t>(unit), reinterpret_cast<uint8_t*>(out));
    out[n] = 0;
    return n;
}

size_t WideCharToUtf8(const wchar_t* text, char* out) {
    size_t units;
    uint32_t codePoint = ReadUtf16CodePoint(text, &units);
    int n = units ? EncodeUtf8(codePoint, reinterpret_cast<uint8_t*>(out)) : 0;
    out[n] = 0;
    return units;
}

size_t WideToUtf8(char* out, size_t capacity, const wchar_t* text) {
    if (!capacity)
        return 0;
    size_t count = 0;
    size_t units;
    while (text) {
        uint32_t codePoint = ReadUtf16CodePoint(text, &units);
        if (!units)
            break;
        uint8_t bytes[4];
        size_t n = size_t(EncodeUtf8(codePoint, bytes));
        if (count + n > capacity - 1)
            break;
        memcpy(out + count, bytes, n);
        count += n;
        text += units;
    }
    out[count] = 0;
    out[capacity - 1] = 0;
    return count;
}

size_t Utf8ToWide(size_t capacity, wchar_t* out, const char* text) {
    if (!capacity)
        return 0;
    size_t count = 0;
    if (text) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
        size_t left = strlen(text);
        while (left) {
            size_t bytes;
            bool valid;
            uint32_t codePoint = DecodeUtf8(p, left, &bytes, &valid);
            wchar_t units[2];
            size_t n = size_t(EncodeUtf16(codePoint, units));
            if (count + n > capacity - 1)
                break;
            wmemcpy(out + count, units, n);
            count += n;
            p += bytes;
            left -= bytes;
        }
    }
    out[count] = 0;
    out[capacity - 1] = 0;
    return count;
}

size_t AnsiToWide260(wchar_t* out260, const char* text) {
    out260[0] = 0;
    if (!text || !*text)
        return 0;
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, out260, 260);
    if (n <= 0) {
        // Too long for 260: convert the whole text and keep what fits.
        int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
        if (needed <= 0)
            return 0;
        wchar_t* whole = new wchar_t[needed];
        MultiByteToWideChar(CP_ACP, 0, text, -1, whole, needed);
        size_t count = CopyStringW(whole, out260, 260);
        delete[] whole;
        return count;
    }
    out260[259] = 0;
    return wcslen(out260);
}

size_t WideToAnsi(size_t capacity, char* out, const wchar_t* text) {
    if (!capacity)
        return 0;
    out[0] = 0;
    if (!text || !*text)
        return 0;
    int needed = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return 0;
    char* whole = new char[needed];
    WideCharToMultiByte(CP_ACP, 0, text, -1, whole, needed, nullptr, nullptr);
    size_t count = CopyStringA(whole, out, capacity);
    delete[] whole;
    return count;
}

LUtf8Temp::~LUtf8Temp() {
    delete[] m_heap;
}

const char* LUtf8Temp::FromWide(const wchar_t* text) {
    delete[] m_heap;
    m_heap = nullptr;
    size_t length = text ? wcslen(text) : 0;
    size_t size = 6 * length + 1;
    if (6 * length < sizeof m_inline) {
        m_text = m_inline;
        size = sizeof m_inline;
    } else {
        m_heap = new char[size];
        m_text = m_heap;
    }
    WideToUtf8(m_text, size, text);
    return m_text;
}

const char* LUtf8Temp::FromString(const LString& text) {
    return FromWide(text.Text());
}

LWideTemp::~LWideTemp() {
    delete[] m_heap;
}

const wchar_t* LWideTemp::FromUtf8(const char* utf8) {
    delete[] m_heap;
    m_heap = nullptr;
    // A UTF-8 text never needs more UTF-16 units than it has bytes.
    size_t size = (utf8 ? strlen(utf8) : 0) + 1;
    if (size <= 260) {
        m_text = m_inline;
        size = 260;
    } else {
        m_heap = new wchar_t[size];
        m_text = m_heap;
    }
    Utf8ToWide(size, m_text, utf8);
    return m_text;
}

namespace {

template <class Char> size_t CopyBounded(const Char* src, Char* dst, size_t capacity) {
    if (!capacity)
        return 0;
    size_t n = 0;
    if (src) {
        while (n < capacity - 1 && src[n]) {
            dst[n] = src[n];
            ++n;
        }
    }
    dst[n] = 0;
    return n;
}

} // namespace

size_t CopyStringW(const wchar_t* src, wchar_t* dst, size_t capacity) {
    return CopyBounded(src, dst, capacity);
}

size_t CopyStringA(const char* src, char* dst, size_t capacity) {
    return CopyBounded(src, dst, capacity);
}

namespace {

int PrintBounded(wchar_t* out, size_t n, const wchar_t* format, va_list args) {
    return _vsnwprintf(out, n, format, args);
}

int PrintBounded(char* out, size_t n, const char* format, va_list args) {
    return _vsnprintf(out, n, format, args);
}

template <class Char>
int FormatBounded(Char* buffer, int capacity, const Char* format, va_list args) {
    if (capacity <= 0)
        return 0;
    int n = PrintBounded(buffer, size_t(capacity - 1), format, args);
    // The runtime leaves a truncated text unterminated and answers -1.
    if (n < 0 || n > capacity - 1)
        n = capacity - 1;
    buffer[n] = 0;
    return n;
}

} // namespace

int FormatStringW(wchar_t* buffer, int capacity, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    int n = FormatBounded(buffer, capacity, format, args);
    va_end(args);
    return n;
}

int FormatStringA(char* buffer, int capacity, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = FormatBounded(buffer, capacity, format, args);
    va_end(args);
    return n;
}
