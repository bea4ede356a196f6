// Image buffers, storage reuse, the guarded allocator, the pixel cursor and conversions.

#include "quarn/image/ConvertImage.h"
#include "quarn/image/DibSection.h"
#include "quarn/image/LImage.h"
#include "quarn/image/LPixelCursor.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageBuffer, StrideIsRoundedUpToFourBytes) {
    EXPECT_EQ(ImageStride(kImageBgr24, 3), 12u);
    EXPECT_EQ(ImageStride(kImageBgr24, 4), 12u);
    EXPECT_EQ(ImageStride(kImageRgb565, 3), 8u);
    EXPECT_EQ(ImageStride(kImageIndex4, 9), 8u);
    EXPECT_EQ(ImageStride(kImageByte8, 5), 8u);
    EXPECT_EQ(ImageStride(kImageBgra32, 0x40000000), 0u); // does not fit 32 bits
    LImage image(LImageInfo(kImageBgr24, 2, 3, false));
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.Stride(), 12u);
    EXPECT_EQ(image.DataSize(), 24u);
}

TEST(ImageBuffer, StorageIsReusedBetweenHalfAndAllOfItsCapacity) {
    auto capacity = [](const LImage& image) {
        return static_cast<const LHeapPixelStorage*>(image.Storage())->Capacity();
    };
    LImage image(LImageInfo(kImageBgr24, 480, 640, false));
    EXPECT_EQ(capacity(image), 921600u);
    ASSERT_TRUE(image.Allocate(LImageInfo(kImageBgr24, 400, 600, false)));
    EXPECT_EQ(capacity(image), 921600u); // 720,000 within [460,800, 921,600]
    EXPECT_EQ(image.Width(), 600);
    ASSERT_TRUE(image.Allocate(LImageInfo(kImageBgr24, 200, 320, false)));
    EXPECT_EQ(capacity(image), 192000u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(image.Data()) % 16, 0u);
}

TEST(ImageBuffer, OverflowingSizeLeavesTheImageReset) {
    LImage image(LImageInfo(kImageBgra32, 10, 10, false));
    EXPECT_FALSE(image.Allocate(LImageInfo(kImageBgra32, 0x10000, 0x10000, false)));
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.Format(), kImageNone);
    EXPECT_EQ(image.Data(), nullptr);
}

uint64_t g_estimate = 0;
uint64_t FakeEstimate() {
    return g_estimate;
}

TEST(GuardedAlloc, LargeRequestsNeedTwiceTheirSizeFree) {
    SetFreeMemoryEstimateHook(FakeEstimate);
    g_estimate = 2000001;
    EXPECT_EQ(GuardedAlloc(1000001), nullptr);
    void* small = GuardedAlloc(1000000); // not guarded
    EXPECT_NE(small, nullptr);
    GuardedFree(small);
    g_estimate = 2000002;
    void* large = GuardedAlloc(1000001);
    EXPECT_NE(large, nullptr);
    GuardedFree(large);
    g_estimate = 100;
    LImage image(LImageInfo(kImageBgra32, 1000, 1000, false));
    EXPECT_FALSE(image.IsValid());
    SetFreeMemoryEstimateHook(nullptr);
    EXPECT_GT(GetFreeMemoryEstimate(), 0u);
}

TEST(PixelCursor, FiveBitValuesExpandExactly) {
    LImage image(LImageInfo(kImageRgb555, 1, 2, false));
    uint16_t* pixels = reinterpret_cast<uint16_t*>(image.Data());
    pixels[0] = uint16_t((3 << 10) | (28 << 5) | 31);
    pixels[1] = 0;
    LPixelCursor cursor;
    cursor.Init(image, kRowsDownLeftToRight);
    EXPECT_EQ(cursor.Get(), 0xFF19E6FFu); // 3 -> 25, 28 -> 230, 31 -> 255
    LImage argb(LImageInfo(kImageArgb1555, 1, 1, false));
    *reinterpret_cast<uint16_t*>(argb.Data()) = 0x7FFF;
    cursor.Init(argb, kRowsDownLeftToRight);
    EXPECT_EQ(cursor.Get(), 0x00FFFFFFu);
    EXPECT_EQ(Expand6(63), 255u);
    EXPECT_EQ(Expand6(1), 4u);
}

TEST(PixelCursor, BottomUpImageVisitsThePictureFromItsTop) {
    LImage image(LImageInfo(kImageByte8, 2, 2, true));
    image.Row(0)[0] = 1; // bottom row of the picture
    image.Row(0)[1] = 2;
    image.Row(1)[0] = 3; // top row
    image.Row(1)[1] = 4;
    struct Case {
        int orientation;
        uint32_t order[4];
    } cases[] = {{kRowsDownLeftToRight, {3, 4, 1, 2}}, {kRowsDownRightToLeft, {4, 3, 2, 1}},
                 {kColumnsRightDown, {3, 1, 4, 2}},    {kColumnsLeftDown, {4, 2, 3, 1}},
                 {kColumnsLeftUp, {2, 4, 1, 3}},       {kRowsUpLeftToRight, {1, 2, 3, 4}},
                 {kRowsUpRightToLeft, {2, 1, 4, 3}},   {kColumnsRightUp, {1, 3, 2, 4}}};
    for (const Case& c : cases) {
        LPixelCursor cursor;
        cursor.Init(image, c.orientation);
        for (uint32_t expected : c.order) {
            ASSERT_FALSE(cursor.AtEnd());
            EXPECT_EQ(cursor.Get(), expected) << "orientation " << c.orientation;
            cursor.Next();
        }
        EXPECT_TRUE(cursor.AtEnd());
    }
}

TEST(ConvertImage, RowConvertersReplicateBitsAndKeepAlpha) {
    LImage source(LImageInfo(kImageBgra32, 1, 2, false));
    uint32_t* in = reinterpret_cast<uint32_t*>(source.Data());
    in[0] = 0x80FF8040u;
    in[1] = 0x00123456u;
    LImage argb(LImageInfo(kImageArgb1555, 1, 2, true));
    ASSERT_TRUE(ConvertImage(argb, source));
    LImage back(LImageInfo(kImageRgba32, 1, 2, false));
    ASSERT_TRUE(ConvertImage(back, argb));
    const uint8_t* p = back.Data();
    EXPECT_EQ(p[0], 0xFF); // red 31 -> 255
    EXPECT_EQ(p[1], 0x84); // green 16 -> 132 by replication
    EXPECT_EQ(p[2], 0x42); // blue 8 -> 66
    EXPECT_EQ(p[3], 0xFF); // alpha bit set
    EXPECT_EQ(p[7], 0x00);
    LImage grey(LImageInfo(kImageByte8, 1, 2, false));
    ASSERT_TRUE(ConvertImage(grey, source)); // through the cursor: the blue byte
    EXPECT_EQ(grey.Data()[0], 0x40);
    LImage index(LImageInfo(kImageIndex4, 1, 2, false));
    EXPECT_FALSE(ConvertImage(index, source));
    LImage other(LImageInfo(kImageBgr24, 2, 2, false));
    EXPECT_FALSE(ConvertImage(other, source)); // sizes differ
}

TEST(DibSection, ImageRoundTripsThroughABitmap) {
    LImage image(LImageInfo(kImageBgr24, 2, 3, false));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            image.Row(y)[x] = uint8_t(y * 100 + x);
    HBITMAP bitmap = nullptr;
    ASSERT_TRUE(ImageToDibSection(&bitmap, image));
    LImage back;
    ASSERT_TRUE(BitmapToImage(bitmap, back));
    DeleteObject(bitmap);
    ASSERT_EQ(back.Width(), 3);
    ASSERT_EQ(back.Height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(back.PictureRow(y)[x], image.PictureRow(y)[x]) << x << "," << y;
}

} // namespace
