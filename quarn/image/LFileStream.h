#pragma once
// A read-only stream over a file, for feeding GDI+.

#include "quarn/image/ImageStreams.h"

class LFileStream : public LStreamBase {
public:
    // Opens for reading with shared read, retrying sharing violations for up to budgetMs;
    // null when the file cannot be opened.
    static LFileStream* Open(const wchar_t* path, DWORD budgetMs);

    HRESULT STDMETHODCALLTYPE Read(void* out, ULONG size, ULONG* done) override;
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                   ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;

protected:
    ~LFileStream() override;

private:
    explicit LFileStream(HANDLE file, uint64_t size) : m_file(file), m_size(size) {}

    HANDLE m_file;
    uint64_t m_size;
    uint64_t m_position = 0;    // the stream's position
    uint64_t m_bufferStart = 0; // file offset of m_buffer[0]
    ULONG m_bufferLength = 0;
    uint8_t m_buffer[8192];
};
