#pragma once
// Where the PDF writer's bytes go: a file, or a test's stand-in that fails on purpose.

#include <windows.h>
#include <cstddef>
#include <cstdint>

class LPdfSink {
public:
    virtual ~LPdfSink() = default;
    virtual bool Write(const void* data, size_t length) = 0;
    // Moves the write position to a file offset (for patching what was written).
    virtual bool Seek(uint32_t offset) = 0;
    virtual bool Close() = 0;
};

class LPdfFileSink : public LPdfSink {
public:
    // Creates or replaces the file for reading and writing, unshared; sharing violations are
    // retried with doubling sleeps for up to 5,000 ms. Null when the file cannot be created.
    static LPdfFileSink* Create(const wchar_t* path);
    ~LPdfFileSink() override;
    bool Write(const void* data, size_t length) override;
    bool Seek(uint32_t offset) override;
    bool Close() override;

private:
    explicit LPdfFileSink(HANDLE file) : m_file(file) {}
    HANDLE m_file;
};
