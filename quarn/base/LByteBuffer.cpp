#include "quarn/base/LByteBuffer.h"

#include <cstring>

LByteBuffer::LByteBuffer(const LByteBuffer& other) {
    *this = other;
}

LByteBuffer::LByteBuffer(LByteBuffer&& other) noexcept {
    *this = static_cast<LByteBuffer&&>(other);
}

LByteBuffer& LByteBuffer::operator=(const LByteBuffer& other) {
    if (this != &other) {
        m_length = 0;
        Reserve(other.m_length + 1);
        Append(other.m_bytes, other.m_length);
        Terminate();
    }
    return *this;
}

LByteBuffer& LByteBuffer::operator=(LByteBuffer&& other) noexcept {
    if (this != &other) {
        delete[] m_bytes;
        m_bytes = other.m_bytes;
        m_length = other.m_length;
        m_capacity = other.m_capacity;
        other.m_bytes = nullptr;
        other.m_length = other.m_capacity = 0;
    }
    return *this;
}

LByteBuffer::~LByteBuffer() {
    delete[] m_bytes;
}

void LByteBuffer::StartAppend() {
    Reserve(260);
    m_length = 0;
}

void LByteBuffer::AppendByte(uint8_t byte) {
    if (m_length >= m_capacity)
        Reserve(m_capacity ? m_capacity * 4 : 260);
    m_bytes[m_length++] = byte;
}

void LByteBuffer::Append(const void* bytes, size_t n) {
    if (!n)
        return;
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    // A source inside this buffer moves with it when the block grows.
    bool inside = m_bytes && source >= m_bytes && source < m_bytes + m_capacity;
    size_t offset = inside ? size_t(source - m_bytes) : 0;
    size_t length = m_length + n;
    if (length >= m_capacity) {
        size_t capacity = m_capacity ? m_capacity * 4 : 260;
        while (capacity <= length)
            capacity *= 2;
        Reserve(capacity);
    }
    memmove(m_bytes + m_length, inside ? m_bytes + offset : source, n);
    m_length = length;
}

void LByteBuffer::Reserve(size_t n) {
    if (n <= m_capacity)
        return;
    // One byte more than asked, so the zero after the contents always fits.
    uint8_t* bytes = new uint8_t[n + 1];
    if (m_length)
        memcpy(bytes, m_bytes, m_length);
    bytes[m_length] = 0;
    delete[] m_bytes;
    m_bytes = bytes;
    m_capacity = n;
}

void LByteBuffer::Terminate() {
    if (!m_bytes)
        Reserve(260);
    // Reserve keeps a spare byte past the capacity, so this never writes outside the block.
    m_bytes[m_length] = 0;
}

void LByteBuffer::Truncate(size_t n) {
    if (n < m_length)
        m_length = n;
}

uint8_t* LByteBuffer::Detach() {
    uint8_t* bytes = m_bytes;
    m_bytes = nullptr;
    m_length = m_capacity = 0;
    return bytes;
}
