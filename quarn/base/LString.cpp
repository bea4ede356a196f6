#include "quarn/base/LString.h"

#include <cwchar>

LString::LString(const wchar_t* text) {
    Assign(text);
}

LString::LString(const LString& other) {
    InitCopy(other);
}

LString::LString(LString&& other) noexcept {
    MoveTo(other, *this);
}

LString& LString::operator=(const LString& other) {
    if (this != &other)
        AssignString(other);
    return *this;
}

LString& LString::operator=(LString&& other) noexcept {
    if (this != &other)
        MoveTo(other, *this);
    return *this;
}

LString::~LString() {
    delete[] m_chars;
}

void LString::InitCopy(const LString& other) {
    delete[] m_chars;
    m_chars = nullptr;
    m_length = m_capacity = 0;
    if (other.m_chars)
        Assign(other.m_chars, other.m_length);
}

void LString::InitWithCapacity(size_t n) {
    delete[] m_chars;
    m_chars = new wchar_t[n + 1];
    m_chars[0] = 0;
    m_length = 0;
    m_capacity = n + 1;
}

void LString::Assign(const wchar_t* text) {
    Assign(text, text ? wcslen(text) : 0);
}

void LString::Assign(const wchar_t* text, size_t n) {
    if (m_chars && text >= m_chars && text < m_chars + m_capacity) {
        // Assigning a part of itself: copy first.
        LString copy;
        copy.Assign(text, n);
        MoveTo(copy, *this);
        return;
    }
    if (n + 1 > m_capacity) {
        delete[] m_chars;
        m_chars = new wchar_t[n + 1];
        m_capacity = n + 1;
    }
    if (n)
        wmemcpy(m_chars, text, n);
    m_chars[n] = 0;
    m_length = n;
}

void LString::AssignString(const LString& other) {
    if (!other.m_chars) {
        delete[] m_chars;
        m_chars = nullptr;
        m_length = m_capacity = 0;
        return;
    }
    Assign(other.m_chars, other.m_length);
}

void LString::MoveTo(LString& source, LString& target) {
    if (&source == &target)
        return;
    delete[] target.m_chars;
    target.m_chars = source.m_chars;
    target.m_length = source.m_length;
    target.m_capacity = source.m_capacity;
    source.m_chars = nullptr;
    source.m_length = source.m_capacity = 0;
}

void LString::Append(const wchar_t* text) {
    if (text)
        Append(text, wcslen(text));
}

void LString::Append(const wchar_t* text, size_t n) {
    if (m_chars && text >= m_chars && text < m_chars + m_capacity) {
        LString copy;
        copy.Assign(text, n);
        Append(copy.Text(), n);
        return;
    }
    if (m_length + n + 1 > m_capacity)
        Grow(m_length + n + 1);
    if (n)
        wmemcpy(m_chars + m_length, text, n);
    m_length += n;
    m_chars[m_length] = 0;
}

void LString::AppendString(const LString& other) {
    if (!other.IsEmpty())
        Append(other.m_chars, other.m_length);
}

void LString::AppendChar(wchar_t c) {
    Reserve(m_length + 2);
    m_chars[m_length++] = c;
    m_chars[m_length] = 0;
}

void LString::PutChar(wchar_t c) {
    if (m_length + 1 >= m_capacity)
        Reserve(m_capacity ? m_capacity * 4 : 16);
    m_chars[m_length++] = c;
}

void LString::Terminate() {
    Reserve(m_length + 1);
    m_chars[m_length] = 0;
}

void LString::Reserve(size_t n) {
    if (n <= m_capacity)
        return;
    wchar_t* chars = new wchar_t[n];
    if (m_length)
        wmemcpy(chars, m_chars, m_length);
    chars[m_length] = 0;
    delete[] m_chars;
    m_chars = chars;
    m_capacity = n;
}

void LString::Clear() {
    m_length = 0;
    if (m_chars)
        m_chars[0] = 0;
}

void LString::Truncate(size_t n) {
    if (n < m_length) {
        m_length = n;
        m_chars[n] = 0;
    }
}

bool LString::operator==(const wchar_t* text) const {
    return wcscmp(Text(), text ? text : L"") == 0;
}

void LString::Grow(size_t n) {
    size_t capacity = m_capacity ? m_capacity : 16;
    while (capacity < n)
        capacity *= 2;
    Reserve(capacity);
}
