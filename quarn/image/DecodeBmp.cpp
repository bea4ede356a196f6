#include "quarn/image/DecodeBmp.h"

#include "quarn/image/LPixelCursor.h"
#include "quarn/threads/LJobContext.h"

#include <cstring>

namespace {

// Buffered reads from the stream.
class BmpReader {
public:
    explicit BmpReader(IStream* stream) : m_stream(stream) {}
    bool Bytes(void* out, size_t n) {
        auto* target = static_cast<uint8_t*>(out);
        while (n > 0) {
            if (m_next == m_end && !Refill())
                return false;
            size_t take = size_t(m_end - m_next) < n ? size_t(m_end - m_next) : n;
            memcpy(target, m_buffer + m_next, take);
            m_next += take;
            target += take;
            n -= take;
        }
        return true;
    }
    bool Byte(uint8_t& out) { return Bytes(&out, 1); }
    bool Skip(size_t n) {
        uint8_t scratch[256];
        while (n > 0) {
            size_t take = n < sizeof(scratch) ? n : sizeof(scratch);
            if (!Bytes(scratch, take))
                return false;
            n -= take;
        }
        return true;
    }

private:
    bool Refill() {
        ULONG got = 0;
        HRESULT status = m_stream->Read(m_buffer, sizeof(m_buffer), &got);
        m_next = 0;
        m_end = got;
        return SUCCEEDED(status) && got > 0;
    }
    IStream* m_stream;
    uint8_t m_buffer[4096];
    ULONG m_next = 0, m_end = 0;
};

uint32_t U16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

struct BmpHeader {
    int32_t width = 0;
    int32_t height = 0;
    int bits = 0;
    uint32_t compression = 0;
    int32_t resolutionX = 0;
    int32_t resolutionY = 0;
    uint32_t colours = 0;
    bool oldHeader = false; // 12 bytes, three-byte palette entries
    bool hasMasks = false;
    uint32_t masks[4] = {}; // red, green, blue, alpha
};

enum : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// One channel of a bit-field pixel; a zero mask means the channel is absent.
struct Channel {
    explicit Channel(uint32_t mask) : mask(mask) {
        if (!mask)
            return;
        while (!((mask >> shift) & 1))
            ++shift;
        int width = 0;
        while (width + shift < 32 && ((mask >> (shift + width)) & 1))
            ++width;
        maximum = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
    }
    uint32_t Scale(uint32_t pixel, uint32_t absent) const {
        if (!mask)
            return absent;
        uint32_t v = (pixel & mask) >> shift;
        if (v > maximum)
            v = maximum;
        uint64_t scaled = (uint64_t(v) * 255 + maximum / 2) / maximum;
        return scaled > 255 ? 255 : uint32_t(scaled);
    }
    uint32_t mask;
    int shift = 0;
    uint32_t maximum = 0;
};

bool ReadHeader(BmpReader& in, BmpHeader& h, bool& topDown) {
    uint8_t raw[124] = {};
    if (!in.Bytes(raw, 4))
        return false;
    uint32_t size = U32(raw);
    if (size == 12) {
        if (!in.Bytes(raw + 4, 8))
            return false;
        h.oldHeader = true;
        h.width = int32_t(U16(raw + 4));
        h.height = int32_t(U16(raw + 6));
        h.bits = int(U16(raw + 10));
        h.colours = h.bits <= 8 ? 1u << h.bits : 0;
        topDown = false;
        return true;
    }
    if (size < 40)
        return false;
    size_t kept = size < sizeof(raw) ? size : sizeof(raw);
    if (!in.Bytes(raw + 4, kept - 4) || !in.Skip(size - kept))
        return false;
    h.width = int32_t(U32(raw + 4));
    h.height = int32_t(U32(raw + 8));
    h.bits = int(U16(raw + 14));
    h.compression = U32(raw + 16);
    h.resolutionX = int32_t(U32(raw + 24));
    h.resolutionY = int32_t(U32(raw + 28));
    h.colours = U32(raw + 32);
    if (h.colours == 0 && h.bits <= 8)
        h.colours = 1u << h.bits;
    if (size >= 52) {
        h.masks[0] = U32(raw + 40), h.masks[1] = U32(raw + 44), h.masks[2] = U32(raw + 48);
        h.hasMasks = true;
    }
    if (size >= 56)
        h.masks[3] = U32(raw + 52);
    // A 40-byte header with bit fields is followed by its three masks.
    if (size == 40 && h.compression == kBitFields) {
        uint8_t masks[12];
        if (!in.Bytes(masks, 12))
            return false;
        h.masks[0] = U32(masks), h.masks[1] = U32(masks + 4), h.masks[2] = U32(masks + 8);
        h.hasMasks = true;
    }
    topDown = h.height < 0;
    if (topDown)
        h.height = -h.height;
    return true;
}

bool Acceptable(BmpHeader& h, bool topDown) {
    if (h.width <= 0 || h.height <= 0 || h.colours > 256)
        return false;
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32)
        return false;
    switch (h.compression) {
    case kRgb:
        break;
    case kRle8:
        if (h.bits != 8 || topDown)
            return false;
        break;
    case kRle4:
        if (h.bits != 4 || topDown)
            return false;
        break;
    case kBitFields: {
        if (h.bits != 16 && h.bits != 32)
            return false;
        const uint32_t* m = h.masks;
        if ((m[0] & m[1]) || (m[0] & m[2]) || (m[1] & m[2]) || (m[3] & (m[0] | m[1] | m[2])))
            return false;
        if (h.bits == 16 && (m[0] | m[1] | m[2] | m[3]) > 0xFFFF)
            return false;
        break;
    }
    default:
        return false;
    }
    if (h.compression != kBitFields) {
        h.hasMasks = false;
        if (h.bits == 16) {
            h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F, h.masks[3] = 0;
        }
    }
    return true;
}

class BmpDecoder {
public:
    BmpDecoder(LJobContext* job, BmpReader& in, const BmpHeader& h, LImage& image)
        : m_job(job), m_progress(job), m_in(in), m_h(h), m_image(image) {}

    bool ReadPalette() {
        int entry = m_h.oldHeader ? 3 : 4;
        for (uint32_t i = 0; i < m_h.colours; ++i) {
            uint8_t c[4] = {0, 0, 0, 0};
            if (!m_in.Bytes(c, entry))
                return false;
            m_palette[i] = 0xFF000000u | (uint32_t(c[2]) << 16) | (uint32_t(c[1]) << 8) | c[0];
        }
        return true;
    }

    int DecodeRows();
    int DecodeRle();

private:
    int RowDone(int32_t rows) {
        m_progress.Report(double(rows) / m_h.height);
        return m_job && m_job->IsCancelled() ? kImageCancelled : kImageDone;
    }
    bool PutIndex(uint32_t index) {
        if (index >= m_h.colours || m_cursor.AtEnd())
            return false;
        m_cursor.PutNext(m_palette[index]);
        return true;
    }
    bool UnpackRow(const uint8_t* row);

    LJobContext* m_job;
    LProgressStepper m_progress;
    BmpReader& m_in;
    const BmpHeader& m_h;
    LImage& m_image;
    LPixelCursor m_cursor;
    uint32_t m_palette[256] = {};

    friend int ::DecodeBmp(LJobContext*, LBmpSource&);
};

bool BmpDecoder::UnpackRow(const uint8_t* row) {
    int32_t width = m_h.width;
    if (m_h.bits <= 8) {
        int perByte = 8 / m_h.bits;
        uint32_t indexMask = (1u << m_h.bits) - 1;
        for (int32_t x = 0; x < width; ++x) {
            int shift = 8 - m_h.bits * (x % perByte + 1);
            if (!PutIndex((row[x / perByte] >> shift) & indexMask))
                return false;
        }
        return true;
    }
    Channel red(m_h.masks[0]), green(m_h.masks[1]), blue(m_h.masks[2]), alpha(m_h.masks[3]);
    for (int32_t x = 0; x < width; ++x) {
        uint32_t v = m_h.bits == 16 ? U16(row + 2 * x) : U32(row + 4 * x);
        m_cursor.PutNext((alpha.Scale(v, 255) << 24) | (red.Scale(v, 0) << 16) |
                         (green.Scale(v, 0) << 8) | blue.Scale(v, 0));
    }
    return true;
}

int BmpDecoder::DecodeRows() {
    size_t rowBytes = ((size_t(m_h.width) * m_h.bits + 31) / 32) * 4;
    bool wholeRows = (m_h.bits == 24 || m_h.bits == 32) && !m_h.hasMasks;
    auto* row = static_cast<uint8_t*>(GuardedAlloc(rowBytes));
    if (!row)
        return kImageFailed;
    int result = kImageDone;
    for (int32_t line = 0; line < m_h.height && result == kImageDone; ++line) {
        if (!m_in.Bytes(row, rowBytes)) {
            result = kImageFailed;
            break;
        }
        // The image keeps the file's row order, so rows land in memory order.
        if (wholeRows)
            memcpy(m_image.Row(line), row, size_t(m_h.width) * (m_h.bits / 8));
        else if (!UnpackRow(row))
            result = kImageFailed;
        if (result == kImageDone)
            result = RowDone(line + 1);
    }
    GuardedFree(row);
    return result;
}

int BmpDecoder::DecodeRle() {
    bool rle4 = m_h.compression == kRle4;
    int32_t x = 0, line = 0;
    for (;;) {
        uint8_t count = 0, value = 0;
        if (!m_in.Byte(count) || !m_in.Byte(value))
            return kImageFailed;
        if (count > 0) {
            if (line >= m_h.height || x + count > m_h.width)
                return kImageFailed;
            for (int i = 0; i < count; ++i)
                if (!PutIndex(rle4 ? (i % 2 == 0 ? value >> 4 : value & 15) : value))
                    return kImageFailed;
            x += count;
            continue;
        }
        if (value == 0) { // end of line: the line must be full
            if (x != m_h.width || line >= m_h.height)
                return kImageFailed;
            x = 0;
            ++line;
            int status = RowDone(line);
            if (status != kImageDone)
                return status;
        } else if (value == 1) { // end of bitmap: every pixel written
            bool complete =
                (line == m_h.height && x == 0) || (line == m_h.height - 1 && x == m_h.width);
            return complete ? kImageDone : kImageFailed;
        } else if (value == 2) { // deltas leave pixels undefined
            return kImageFailed;
        } else { // absolute run, padded to 16 bits
            if (line >= m_h.height || x + value > m_h.width)
                return kImageFailed;
            size_t bytes = rle4 ? (value + 1) / 2 : value;
            uint8_t run[256];
            if (!m_in.Bytes(run, bytes + (bytes & 1)))
                return kImageFailed;
            for (int i = 0; i < value; ++i)
                if (!PutIndex(rle4 ? (i % 2 == 0 ? run[i / 2] >> 4 : run[i / 2] & 15) : run[i]))
                    return kImageFailed;
            x += value;
        }
    }
}

void MakeOpaqueWhenAlphaEmpty(LImage& image) {
    for (int32_t y = 0; y < image.Height(); ++y) {
        const uint8_t* row = image.Row(y);
        for (int32_t x = 0; x < image.Width(); ++x)
            if (row[4 * x + 3])
                return;
    }
    for (int32_t y = 0; y < image.Height(); ++y) {
        uint8_t* row = image.Row(y);
        for (int32_t x = 0; x < image.Width(); ++x)
            row[4 * x + 3] = 255;
    }
}

} // namespace

int DecodeBmp(LJobContext* job, LBmpSource& source) {
    ShowImageStatus(job, kDecodingFormat, L"DIB");
    BmpReader in(source.stream);
    BmpHeader h;
    bool topDown = false;
    if (!ReadHeader(in, h, topDown) || !Acceptable(h, topDown))
        return kImageFailed;
    source.bitsPerPixel = h.bits;

    LImage& image = *source.image;
    LImageInfo info(h.bits == 32 ? kImageBgra32 : kImageBgr24, h.height, h.width, !topDown);
    info.resolutionX = h.resolutionX;
    info.resolutionY = h.resolutionY;
    if (!image.Allocate(info))
        return kImageFailed;

    BmpDecoder decoder(job, in, h, image);
    if (!decoder.ReadPalette())
        return kImageFailed;
    decoder.m_cursor.Init(image, topDown ? kRowsDownLeftToRight : kRowsUpLeftToRight);
    int result = h.compression == kRle8 || h.compression == kRle4 ? decoder.DecodeRle()
                                                                  : decoder.DecodeRows();
    if (result == kImageDone && h.bits == 32)
        MakeOpaqueWhenAlphaEmpty(image);
    return result;
}
