#include "quarn/files/LBufferedReader.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"

#include <cstring>

namespace {

// One byte from the file, or -1 at the end or on failure.
int ReadOneByte(HANDLE file) {
    unsigned char byte;
    return ReadFileBlock(file, &byte, 1) == 1 ? byte : -1;
}

} // namespace

bool ReadLineToBuffer(HANDLE file, LByteBuffer& out) {
    out.Clear();
    int c = ReadOneByte(file);
    if (c < 0) {
        out.Terminate();
        return false;
    }
    while (c >= 0 && c != '\r' && c != '\n') {
        out.AppendByte(static_cast<uint8_t>(c));
        c = ReadOneByte(file);
    }
    if (c >= 0) {
        int next = ReadOneByte(file);
        bool opposite = (c == '\r' && next == '\n') || (c == '\n' && next == '\r');
        if (next >= 0 && !opposite)
            StepBackOneByte(file);
    }
    out.Terminate();
    return true;
}

bool ReadLineFixed(HANDLE file, char* out) {
    LByteBuffer line;
    bool read = ReadLineToBuffer(file, line);
    CopyStringA(line.Text(), out, kFixedLineSize);
    return read;
}

bool ReadLineWide(HANDLE file, wchar_t* out) {
    char bytes[kFixedLineSize];
    bool read = ReadLineFixed(file, bytes);
    Utf8ToWide(260, out, bytes);
    return read;
}

bool LBufferedReader::Open(const wchar_t* path, DWORD budgetMs) {
    m_file.Reset(OpenFileForReading(path, budgetMs));
    m_position = m_fill = 0;
    m_fileOffset = 0;
    return m_file.IsOpen();
}

void LBufferedReader::Close() {
    m_file.Close();
    m_position = m_fill = 0;
}

bool LBufferedReader::Fill() {
    m_fileOffset += static_cast<int64_t>(m_fill);
    m_position = m_fill = 0;
    int n = ReadFileBlock(m_file.Get(), m_buffer, kBufferSize);
    if (n <= 0)
        return false;
    m_fill = static_cast<size_t>(n);
    return true;
}

size_t LBufferedReader::Read(void* bytes, size_t n) {
    unsigned char* out = static_cast<unsigned char*>(bytes);
    size_t done = 0;
    while (done < n) {
        if (m_position == m_fill) {
            if (n - done > 256) {
                // A large request bypasses the empty buffer.
                m_fileOffset += static_cast<int64_t>(m_fill);
                m_position = m_fill = 0;
                int direct = ReadFileBlock(m_file.Get(), out + done, n - done);
                if (direct > 0) {
                    done += static_cast<size_t>(direct);
                    m_fileOffset += direct;
                }
                break;
            }
            if (!Fill())
                break;
        }
        size_t take = m_fill - m_position;
        if (take > n - done)
            take = n - done;
        memcpy(out + done, m_buffer + m_position, take);
        m_position += take;
        done += take;
    }
    return done;
}

int LBufferedReader::ReadByte() {
    if (m_position == m_fill && !Fill())
        return -1;
    return m_buffer[m_position++];
}

int LBufferedReader::PeekByte() {
    if (m_position == m_fill && !Fill())
        return -1;
    return m_buffer[m_position];
}

bool LBufferedReader::ReadLine(char* out) {
    size_t kept = 0;
    int c = ReadByte();
    if (c < 0) {
        out[0] = 0;
        return false;
    }
    while (c >= 0 && c != '\r' && c != '\n') {
        if (kept < kBufferSize - 1)
            out[kept++] = static_cast<char>(c);
        c = ReadByte();
    }
    if (c == '\r' && PeekByte() == '\n')
        ++m_position;
    out[kept] = 0;
    return true;
}

int64_t LBufferedReader::Tell() const {
    return m_fileOffset + static_cast<int64_t>(m_position);
}

bool LBufferedReader::Seek(int64_t position) {
    m_position = m_fill = 0;
    if (!SetFilePosition(m_file.Get(), position))
        return false;
    m_fileOffset = position;
    return true;
}
