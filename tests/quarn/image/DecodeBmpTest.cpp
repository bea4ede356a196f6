// The BMP reader on hand-made DIBs of every accepted kind and the broken ones.

#include "quarn/image/DecodeBmp.h"
#include "quarn/image/ImageStreams.h"
#include "quarn/threads/LJobContext.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A packed DIB: 40-byte header, masks for bit fields, palette, then the bits.
Bytes Dib(int bits, int width, int height, uint32_t compression, std::vector<uint32_t> palette,
          const Bytes& pixels, std::vector<uint32_t> masks = {}) {
    Bytes b;
    Put32(b, 40);
    Put32(b, uint32_t(width));
    Put32(b, uint32_t(height));
    Put16(b, 1);
    Put16(b, uint32_t(bits));
    Put32(b, compression);
    Put32(b, uint32_t(pixels.size()));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, uint32_t(palette.size()));
    Put32(b, 0);
    for (uint32_t m : masks)
        Put32(b, m);
    for (uint32_t c : palette)
        Put32(b, c);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

struct Decoded {
    int result;
    int bits;
    LImage image;
};

void Decode(const Bytes& dib, Decoded& out) {
    LMemoryReadStream* stream = new LMemoryReadStream(dib.data(), dib.size());
    LStreamRef<LMemoryReadStream> hold(stream);
    LPlainJobContext job;
    LBmpSource source{stream, &out.image, 0};
    out.result = DecodeBmp(&job, source);
    out.bits = source.bitsPerPixel;
}

// A pixel of the picture as 0xRRGGBB, y from the top.
uint32_t Pixel(const LImage& image, int x, int y) {
    const uint8_t* p = image.PictureRow(y) + x * (image.Format() == kImageBgra32 ? 4 : 3);
    return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}

const std::vector<uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

struct BmpCase {
    const char* name;
    Bytes dib;
    int result;
    uint32_t topLeft;
    uint32_t topRight;
};

std::vector<BmpCase> Cases() {
    // Two pixels wide, two high, bottom-up unless said: the top row is the second in the file.
    return {
        {"1-bit", Dib(1, 2, 2, 0, {0x000000, 0xFFFFFF}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}), 0,
         0xFFFFFF, 0x000000},
        {"4-bit", Dib(4, 2, 2, 0, kPalette, {0x00, 0, 0, 0, 0x12, 0, 0, 0}), 0, 0xFF0000, 0x00FF00},
        {"8-bit", Dib(8, 2, 2, 0, kPalette, {0, 0, 0, 0, 3, 2, 0, 0}), 0, 0x0000FF, 0x00FF00},
        {"24-bit top-down",
         Dib(24, 2, -2, 0, {}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}), 0, 0x030201,
         0x060504},
        {"32-bit", Dib(32, 2, 2, 0, {}, {0, 0, 0, 9, 0, 0, 0, 9, 1, 2, 3, 255, 4, 5, 6, 255}), 0,
         0x030201, 0x060504},
        {"16-bit 555", Dib(16, 2, 2, 0, {}, {0, 0, 0, 0, 0x00, 0x7C, 0x1F, 0x00}), 0, 0xFF0000,
         0x0000FF},
        {"16-bit 565 bit fields after a 40-byte header",
         Dib(16, 2, 2, 3, {}, {0, 0, 0, 0, 0xE0, 0x07, 0x00, 0xF8}, {0xF800, 0x07E0, 0x001F}), 0,
         0x00FF00, 0xFF0000},
        {"32-bit bit fields with a zero mask",
         Dib(32, 1, 1, 3, {}, {0x00, 0x00, 0xFF, 0x00}, {0x00FF0000, 0, 0x000000FF}), 0, 0xFF0000,
         0},
        {"RLE8", Dib(8, 2, 2, 1, kPalette, {2, 1, 0, 0, 1, 2, 1, 3, 0, 0, 0, 1}), 0, 0x00FF00,
         0x0000FF},
        {"RLE8 absolute run", Dib(8, 3, 1, 1, kPalette, {0, 3, 1, 2, 3, 0, 0, 0, 0, 1}), 0,
         0xFF0000, 0x00FF00},
        {"RLE4", Dib(4, 2, 2, 2, kPalette, {2, 0x11, 0, 0, 2, 0x32, 0, 0, 0, 1}), 0, 0x0000FF,
         0x00FF00},
        {"RLE8 ends before the last line", Dib(8, 2, 2, 1, kPalette, {2, 1, 0, 0, 0, 1}), 2, 0, 0},
        {"RLE8 line too long", Dib(8, 2, 2, 1, kPalette, {3, 1, 0, 0, 0, 1}), 2, 0, 0},
        {"RLE8 delta", Dib(8, 2, 2, 1, kPalette, {0, 2, 1, 1, 0, 1}), 2, 0, 0},
        {"early end of the bits", Dib(24, 2, 2, 0, {}, {1, 2, 3, 4}), 2, 0, 0},
        {"bad palette index", Dib(8, 2, 2, 0, kPalette, {0, 0, 0, 0, 9, 0, 0, 0}), 2, 0, 0},
        {"overlapping masks", Dib(16, 1, 1, 3, {}, {0, 0, 0, 0}, {0xFF00, 0x0FF0, 0x000F}), 2, 0,
         0},
        {"RLE top-down", Dib(8, 2, -2, 1, kPalette, {0, 1}), 2, 0, 0},
        {"2-bit", Dib(2, 2, 2, 0, kPalette, {0, 0, 0, 0, 0, 0, 0, 0}), 2, 0, 0},
    };
}

TEST(DecodeBmp, EveryVariantDecodesOrFailsAsItShould) {
    for (const BmpCase& c : Cases()) {
        Decoded out;
        Decode(c.dib, out);
        EXPECT_EQ(out.result, c.result) << c.name;
        if (c.result != 0 || out.result != 0)
            continue;
        EXPECT_EQ(Pixel(out.image, 0, 0), c.topLeft) << c.name;
        if (out.image.Width() > 1) {
            EXPECT_EQ(Pixel(out.image, 1, 0), c.topRight) << c.name;
        }
        EXPECT_EQ(out.image.Info().resolutionX, 2835) << c.name;
    }
}

TEST(DecodeBmp, ThirtyTwoBitImageWithoutAlphaIsMadeOpaque) {
    Decoded out;
    Decode(Dib(32, 1, 1, 0, {}, {10, 20, 30, 0}), out);
    ASSERT_EQ(out.result, 0);
    EXPECT_EQ(out.bits, 32);
    EXPECT_EQ(out.image.Format(), kImageBgra32);
    EXPECT_EQ(out.image.Data()[3], 255);
    Decoded kept;
    Decode(Dib(32, 2, 1, 0, {}, {10, 20, 30, 0, 1, 1, 1, 7}), kept);
    EXPECT_EQ(kept.image.Data()[3], 0);
    EXPECT_EQ(kept.image.Data()[7], 7);
}

TEST(DecodeBmp, OldCoreHeaderReadsThreeBytePaletteEntries) {
    Bytes b;
    Put32(b, 12);
    Put16(b, 2);
    Put16(b, 1);
    Put16(b, 1);
    Put16(b, 8);
    for (uint8_t c : {0, 0, 0, 0x30, 0x20, 0x10})
        b.push_back(c);
    for (int i = 2; i < 256; ++i)
        b.insert(b.end(), {0, 0, 0});
    b.insert(b.end(), {1, 0, 0, 0});
    Decoded out;
    Decode(b, out);
    ASSERT_EQ(out.result, 0);
    EXPECT_EQ(Pixel(out.image, 0, 0), 0x102030u);
}

class CancellingJob : public LPlainJobContext {
public:
    bool IsCancelled() override { return true; }
};

TEST(DecodeBmp, CancelledJobAnswersOne) {
    Bytes dib = Dib(8, 2, 2, 0, kPalette, {0, 0, 0, 0, 0, 0, 0, 0});
    LMemoryReadStream* stream = new LMemoryReadStream(dib.data(), dib.size());
    LStreamRef<LMemoryReadStream> hold(stream);
    CancellingJob job;
    LImage image;
    LBmpSource source{stream, &image, 0};
    EXPECT_EQ(DecodeBmp(&job, source), 1);
}

} // namespace
