#pragma once
// Line readers on open files, and a reader with an 8,192-byte buffer.

#include <windows.h>
#include <cstddef>
#include <cstdint>

#include "quarn/files/LFileSystem.h"

class LByteBuffer;

constexpr size_t kFixedLineSize = 1040;

// Bytes up to CR or LF (unbounded) into out (terminated). A following break character of the
// other kind is consumed (CR LF and LF CR count once); the same kind is left for the next line.
// False at the end of the file with nothing read.
bool ReadLineToBuffer(HANDLE file, LByteBuffer& out);
// The same into out of 1,040 bytes, at most 1,039 kept (the rest of a long line is skipped).
bool ReadLineFixed(HANDLE file, char* out);
// The same converted from UTF-8 into out of 260 characters.
bool ReadLineWide(HANDLE file, wchar_t* out);

class LBufferedReader {
public:
    static constexpr size_t kBufferSize = 8192;

    LBufferedReader() = default;
    LBufferedReader(const LBufferedReader&) = delete;
    LBufferedReader& operator=(const LBufferedReader&) = delete;

    // Opens the existing file for reading with the sharing-violation retry.
    bool Open(const wchar_t* path, DWORD budgetMs);
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    // Up to n bytes; answers how many were read (0 at the end or on failure). A request of more
    // than 256 bytes while the buffer is empty reads the file directly.
    size_t Read(void* bytes, size_t n);
    // Bytes up to CR or LF into out (8,192; at most 8,191 kept, terminated); CR LF counts as one
    // break. False at the end of the file with nothing read.
    bool ReadLine(char* out);
    int64_t Tell() const;
    // Moves to a position from the start; empties the buffer.
    bool Seek(int64_t position);

private:
    bool Fill();
    int ReadByte();
    int PeekByte();

    LFileHandle m_file;
    unsigned char m_buffer[kBufferSize];
    size_t m_position = 0;
    size_t m_fill = 0;
    int64_t m_fileOffset = 0; // file position of the first buffered byte
};
