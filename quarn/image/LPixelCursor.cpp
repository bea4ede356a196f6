#include "quarn/image/LPixelCursor.h"

namespace {

uint16_t Load16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
void Store16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
uint32_t Load32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
void Store32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
uint32_t SwapRedBlue(uint32_t v) {
    return (v & 0xFF00FF00u) | ((v >> 16) & 0xFF) | ((v & 0xFF) << 16);
}
uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

uint32_t Get0(const uint8_t* p) {
    return Load32(p);
}
uint32_t Get1(const uint8_t* p) {
    return Pack(255, p[2], p[1], p[0]);
}
uint32_t Get2(const uint8_t* p) {
    uint32_t v = Load16(p);
    return Pack(255, Expand5(v >> 11), Expand6((v >> 5) & 63), Expand5(v & 31));
}
uint32_t Get3(const uint8_t* p) {
    uint32_t v = Load16(p);
    return Pack(v & 0x8000 ? 255 : 0, Expand5((v >> 10) & 31), Expand5((v >> 5) & 31),
                Expand5(v & 31));
}
uint32_t Get4(const uint8_t* p) {
    uint32_t v = Load16(p);
    return Pack(255, Expand5((v >> 10) & 31), Expand5((v >> 5) & 31), Expand5(v & 31));
}
uint32_t Get5(const uint8_t* p) {
    return SwapRedBlue(Load32(p));
}
uint32_t Get7(const uint8_t* p) {
    return p[0];
}
uint32_t GetOther(const uint8_t*) {
    return 0xFFFF00FFu;
}

void Put0(uint8_t* p, uint32_t v) {
    Store32(p, v);
}
void Put1(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
}
void Put2(uint8_t* p, uint32_t v) {
    uint32_t r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    Store16(p, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
void Put3(uint8_t* p, uint32_t v) {
    uint32_t a = v >> 24, r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    Store16(p, ((a >> 7) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}
void Put4(uint8_t* p, uint32_t v) {
    uint32_t r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    Store16(p, ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}
void Put5(uint8_t* p, uint32_t v) {
    Store32(p, SwapRedBlue(v));
}
void Put7(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
}
void PutOther(uint8_t*, uint32_t) {}

// A bottom-up image visits its memory in the vertically mirrored order.
int MirrorVertically(int orientation) {
    static const int kMirror[] = {5, 6, 7, 4, 3, 0, 1, 2};
    return kMirror[orientation];
}

} // namespace

void LPixelCursor::Init(const LImage& image, int orientation) {
    *this = LPixelCursor();
    static const GetFn kGets[] = {Get0, Get1, Get2, Get3, Get4, Get5, GetOther, Get7};
    static const PutFn kPuts[] = {Put0, Put1, Put2, Put3, Put4, Put5, PutOther, Put7};
    m_get = GetOther;
    m_put = PutOther;
    if (!image.IsValid() || image.Format() == kImageIndex4 || orientation < 0 || orientation > 7)
        return;
    m_get = kGets[image.Format()];
    m_put = kPuts[image.Format()];
    m_base = image.Data();

    // In memory terms from here on: "down" is towards later rows in memory.
    int order = image.BottomUp() ? MirrorVertically(orientation) : orientation;
    intptr_t bytes = ImageBitsPerPixel(image.Format()) / 8;
    intptr_t stride = image.Stride();
    int32_t width = image.Width(), height = image.Height();
    bool columns = order == 2 || order == 3 || order == 4 || order == 7;
    bool rightToLeft = order == 1 || order == 3 || order == 4 || order == 6;
    bool upwards = order == 4 || order == 5 || order == 6 || order == 7;
    intptr_t x0 = rightToLeft ? width - 1 : 0;
    intptr_t y0 = upwards ? height - 1 : 0;
    intptr_t dx = rightToLeft ? -bytes : bytes;
    intptr_t dy = upwards ? -stride : stride;
    m_offset = y0 * stride + x0 * bytes;
    if (columns) {
        m_perLine = height;
        m_pixelStep = dy;
        m_lineStep = dx;
    } else {
        m_perLine = width;
        m_pixelStep = dx;
        m_lineStep = dy;
    }
    // After the last pixel step of a line the offset is one step past its end.
    m_lineAdjust = m_lineStep - m_pixelStep * m_perLine;
    m_count = int64_t(width) * height;
}

void LPixelCursor::Next() {
    if (m_done >= m_count)
        return;
    m_offset += m_pixelStep;
    ++m_done;
    if (++m_inLine == m_perLine) {
        m_inLine = 0;
        m_offset += m_lineAdjust;
    }
}
