#pragma once
// Growable byte buffer: UTF-8 text, file contents and network data. Growth writes a zero byte
// after the contents, so a filled buffer reads as a narrow text; the append calls
// (StartAppend, AppendByte, Append) do not terminate: call Terminate when a text is wanted.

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
