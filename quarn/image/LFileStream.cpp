#include "quarn/image/LFileStream.h"

#include "quarn/files/FileRetry.h"

#include <cstring>

LFileStream* LFileStream::Open(const wchar_t* path, DWORD budgetMs) {
    HANDLE file = OpenFileForReading(path, budgetMs);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size)) {
        CloseHandle(file);
        return nullptr;
    }
    return new LFileStream(file, uint64_t(size.QuadPart));
}

LFileStream::~LFileStream() {
    CloseHandle(m_file);
}

HRESULT LFileStream::Read(void* out, ULONG size, ULONG* done) {
    auto* target = static_cast<uint8_t*>(out);
    ULONG total = 0;
    while (total < size && m_position < m_size) {
        if (m_position < m_bufferStart || m_position >= m_bufferStart + m_bufferLength) {
            LARGE_INTEGER at;
            at.QuadPart = LONGLONG(m_position);
            DWORD got = 0;
            if (!SetFilePointerEx(m_file, at, nullptr, FILE_BEGIN) ||
                !ReadFile(m_file, m_buffer, sizeof(m_buffer), &got, nullptr) || got == 0)
                break;
            m_bufferStart = m_position;
            m_bufferLength = got;
        }
        size_t offset = size_t(m_position - m_bufferStart);
        size_t take = m_bufferLength - offset;
        if (take > size - total)
            take = size - total;
        memcpy(target + total, m_buffer + offset, take);
        total += ULONG(take);
        m_position += take;
    }
    if (done)
        *done = total;
    return total < size ? S_FALSE : S_OK;
}

HRESULT LFileStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) {
    return MovePosition(move, origin, m_size, m_position, position);
}

HRESULT LFileStream::CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                            ULARGE_INTEGER* written) {
    return CopyByChunks(target, size, read, written);
}

HRESULT LFileStream::Stat(STATSTG* stat, DWORD flags) {
    return FillStat(stat, flags, m_size);
}
