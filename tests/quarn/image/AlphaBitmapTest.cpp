// Button pictures: premultiplied alpha, the grey key colour and the disabled copy.

#include "quarn/image/AlphaBitmap.h"

#include <gtest/gtest.h>
#include <cstdint>

namespace {

HBITMAP Dib(int bits, const void* pixels, size_t bytes, const RGBQUAD* palette, int colours) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 2;
    info.header.biHeight = 1;
    info.header.biPlanes = 1;
    info.header.biBitCount = WORD(bits);
    info.header.biClrUsed = DWORD(colours);
    for (int i = 0; i < colours; ++i)
        info.colours[i] = palette[i];
    void* data = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                      &data, nullptr, 0);
    memcpy(data, pixels, bytes);
    return bitmap;
}

uint32_t PixelOf(HBITMAP bitmap, int x) {
    DIBSECTION dib = {};
    GetObjectW(bitmap, sizeof(dib), &dib);
    return static_cast<const uint32_t*>(dib.dsBm.bmBits)[x];
}

TEST(AlphaBitmap, ThirtyTwoBitPictureIsPremultipliedAndGreyedWhenDisabled) {
    const uint32_t pixels[2] = {0x80FF0000u, 0xFF00FF00u};
    LAlphaBitmapPair pair;
    ASSERT_TRUE(MakeAlphaBitmapPair(pair, Dib(32, pixels, sizeof(pixels), nullptr, 0)));
    EXPECT_EQ(PixelOf(pair.normal, 0), 0x80800000u); // 255 x 128 / 255
    EXPECT_EQ(PixelOf(pair.normal, 1), 0xFF00FF00u);
    // Alpha halved; grey 0.30 x 128 = 38.4 -> x 64 / 255 = 9.6 -> 9.
    EXPECT_EQ(PixelOf(pair.disabled, 0), 0x40090909u);
    // 0.59 x 255 = 150.45 -> x 127 / 255 = 74.9 -> 74.
    EXPECT_EQ(PixelOf(pair.disabled, 1), 0x7F4A4A4Au);
}

TEST(AlphaBitmap, EightBitPictureMakesItsSilverTransparent) {
    const RGBQUAD palette[2] = {{192, 192, 192, 0}, {0, 0, 255, 0}};
    const uint8_t pixels[4] = {0, 1, 0, 0};
    LAlphaBitmapPair pair;
    ASSERT_TRUE(MakeAlphaBitmapPair(pair, Dib(8, pixels, sizeof(pixels), palette, 2)));
    EXPECT_EQ(PixelOf(pair.normal, 0), 0x00000000u);
    EXPECT_EQ(PixelOf(pair.normal, 1), 0xFFFF0000u);
}

TEST(AlphaBitmap, MissingResourceLoadsNothing) {
    LAlphaBitmapPair pair;
    EXPECT_FALSE(LoadAlphaBitmap(pair, 31999));
    EXPECT_FALSE(LoadAlphaPicture(pair, 31999, 24));
    EXPECT_EQ(pair.normal, nullptr);
    EXPECT_EQ(pair.disabled, nullptr);
}

// The program icon (resource 1) for each height a button may ask: the icon's own image of the
// next size up, with its alpha (transparent corners, an opaque middle), not a scaled copy.
TEST(AlphaBitmap, IconPictureComesAtTheNextSizeTheIconCarries) {
    const struct {
        int height, size;
    } cases[] = {{8, 16}, {16, 16}, {17, 24}, {24, 24}, {25, 32}, {32, 32}, {40, 48}, {48, 48},
                 {96, 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(IconSizeAtLeast(c.height), c.size);
        LAlphaBitmapPair pair;
        ASSERT_TRUE(LoadAlphaPicture(pair, 1, c.height));
        BITMAP described = {};
        GetObjectW(pair.normal, sizeof described, &described);
        EXPECT_EQ(described.bmWidth, c.size);
        EXPECT_EQ(described.bmHeight, c.size);
        EXPECT_LT(PixelOf(pair.normal, 0) >> 24, 16u);
        int middle = c.size * (c.size / 2) + c.size / 2;
        EXPECT_EQ(PixelOf(pair.normal, middle) >> 24, 255u);
        EXPECT_NE(pair.disabled, nullptr);
    }
}

TEST(AlphaBitmap, PictureWithoutAnIconIsTheBitmapResource) {
    LAlphaBitmapPair icon, bitmap;
    ASSERT_TRUE(LoadAlphaPicture(icon, 902, 24)); // the help glyph, a 16-pixel bitmap
    ASSERT_TRUE(LoadAlphaBitmap(bitmap, 902));
    BITMAP a = {}, b = {};
    GetObjectW(icon.normal, sizeof a, &a);
    GetObjectW(bitmap.normal, sizeof b, &b);
    EXPECT_EQ(a.bmWidth, 16);
    EXPECT_EQ(a.bmWidth, b.bmWidth);
    EXPECT_EQ(memcmp(a.bmBits, b.bmBits, size_t(a.bmWidthBytes) * a.bmHeight), 0);
}

} // namespace
