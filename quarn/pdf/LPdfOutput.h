#pragma once
// The PDF writer's output: one buffered stream over a sink. Bytes collect in a 64 KiB block
// that goes to the sink when it is full and when the document ends, so a document costs one
// write call per 64 KiB (and a seek and a write per patch of bytes already sent) instead of
// several per object. The first failure sticks: later writes do nothing and IsGood answers
// false from then on.

#include "quarn/pdf/LPdfSink.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class LPdfOutput {
public:
    static constexpr size_t kBlockSize = 64 * 1024;

    // Takes the sink (null: not open).
    explicit LPdfOutput(LPdfSink* sink);
    LPdfOutput(const LPdfOutput&) = delete;
    LPdfOutput& operator=(const LPdfOutput&) = delete;
    // Closes the sink; what was still pending is written first.
    ~LPdfOutput();

    bool IsOpen() const { return m_sink != nullptr; }
    bool IsGood() const { return m_sink && !m_failed; }
    // The file offset of the next byte (pending bytes counted).
    uint32_t Offset() const { return m_offset; }

    void Write(const void* data, size_t length);
    // Overwrites bytes written earlier at a file offset; later writes still go to the end.
    void Patch(uint32_t offset, const void* data, size_t length);
    // Writes what is pending and closes the sink; answers whether every write succeeded.
    bool Close();

private:
    bool Flush();
    void Fail() { m_failed = true; }

    std::unique_ptr<LPdfSink> m_sink;
    std::unique_ptr<uint8_t[]> m_block;
    size_t m_used = 0;
    uint32_t m_offset = 0;
    bool m_failed = false;
    bool m_closed = false;
};
