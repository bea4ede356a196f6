#include "quarn/pdf/LPdfOutput.h"

#include <cstring>

LPdfOutput::LPdfOutput(LPdfSink* sink) : m_sink(sink) {
    if (m_sink)
        m_block.reset(new uint8_t[kBlockSize]);
}

LPdfOutput::~LPdfOutput() {
    Close();
}

bool LPdfOutput::Flush() {
    if (m_failed)
        return false;
    if (m_used && !m_sink->Write(m_block.get(), m_used))
        Fail();
    m_used = 0;
    return !m_failed;
}

void LPdfOutput::Write(const void* data, size_t length) {
    if (!IsGood() || m_closed)
        return;
    // Offsets in the cross-reference table have ten digits and the writer keeps them in 32
    // bits: a file beyond that is refused rather than written with wrong offsets.
    if (uint64_t(m_offset) + length > 0xFFFFFFFFu) {
        Fail();
        return;
    }
    m_offset += uint32_t(length);
    if (m_used + length <= kBlockSize) {
        memcpy(m_block.get() + m_used, data, length);
        m_used += length;
        return;
    }
    // Too big for the room left: what is pending goes first, then a block's worth is kept
    // and anything larger goes straight through.
    if (!Flush())
        return;
    if (length <= kBlockSize) {
        memcpy(m_block.get(), data, length);
        m_used = length;
    } else if (!m_sink->Write(data, length)) {
        Fail();
    }
}

void LPdfOutput::Patch(uint32_t offset, const void* data, size_t length) {
    if (!IsGood() || m_closed)
        return;
    if (uint64_t(offset) + length > m_offset) {
        Fail();
        return;
    }
    uint32_t pendingStart = m_offset - uint32_t(m_used);
    if (offset >= pendingStart) {
        memcpy(m_block.get() + (offset - pendingStart), data, length);
        return;
    }
    if (!Flush() || !m_sink->Seek(offset) || !m_sink->Write(data, length) ||
        !m_sink->Seek(m_offset))
        Fail();
}

bool LPdfOutput::Close() {
    if (!m_sink || m_closed)
        return IsGood();
    m_closed = true;
    Flush();
    if (!m_sink->Close())
        Fail();
    return !m_failed;
}
