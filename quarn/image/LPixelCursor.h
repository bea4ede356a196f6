#pragma once
// Walks every pixel of an image in one of eight orders, reading and writing any format through
// 32-bit values in the format-0 layout (0xAARRGGBB).

#include "quarn/image/LImage.h"

// Visiting orders, in picture coordinates (row 0 is the top of the picture).
enum : int {
    kRowsDownLeftToRight = 0,
    kRowsDownRightToLeft = 1,
    kColumnsRightDown = 2, // columns left to right, each top to bottom
    kColumnsLeftDown = 3,  // columns right to left, each top to bottom
    kColumnsLeftUp = 4,    // columns right to left, each bottom to top
    kRowsUpLeftToRight = 5,
    kRowsUpRightToLeft = 6,
    kColumnsRightUp = 7, // columns left to right, each bottom to top
};

class LPixelCursor {
public:
    using GetFn = uint32_t (*)(const uint8_t* pixel);
    using PutFn = void (*)(uint8_t* pixel, uint32_t value);

    // Starts at the first pixel of the order; an invalid image or the 4-bit format gives an
    // empty walk.
    void Init(const LImage& image, int orientation);
    void Next();
    bool AtEnd() const { return m_done >= m_count; }
    uint32_t Get() const { return m_get(m_base + m_offset); }
    void Put(uint32_t value) { m_put(m_base + m_offset, value); }
    // Put, then Next.
    void PutNext(uint32_t value) {
        if (!AtEnd()) {
            Put(value);
            Next();
        }
    }
    int64_t PixelsDone() const { return m_done; }
    int64_t PixelCount() const { return m_count; }

private:
    int64_t m_count = 0;
    int32_t m_perLine = 0;
    intptr_t m_lineAdjust = 0; // added at the end of a line, after the last pixel step
    intptr_t m_pixelStep = 0;
    intptr_t m_lineStep = 0;
    intptr_t m_offset = 0;
    int64_t m_done = 0;
    int32_t m_inLine = 0;
    uint8_t* m_base = nullptr;
    GetFn m_get = nullptr;
    PutFn m_put = nullptr;
};

// Exact expansion of a 5-bit and a 6-bit channel to 8 bits.
inline uint32_t Expand5(uint32_t v) {
    return (v * 255 + 15) / 31;
}
inline uint32_t Expand6(uint32_t v) {
    return (v * 255 + 31) / 63;
}
