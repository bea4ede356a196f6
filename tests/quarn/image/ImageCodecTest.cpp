// Decoding through GDI+ (files made by ImageMagick) and JPEG encoding.

#include "support/TempFolder.h"
#include "support/UnixTool.h"

#include "quarn/image/ImageCodec.h"
#include "quarn/image/LFileStream.h"
#include "quarn/image/LGdiplusImage.h"
#include "quarn/pdf/JpegFrame.h"
#include "quarn/threads/LJobContext.h"

#include <gtest/gtest.h>

namespace {

class ImageCodec : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HasUnixProgram("convert")) << "ImageMagick is missing: run scripts/setup";
    }
    std::wstring Make(const wchar_t* name, const std::string& arguments) {
        std::wstring path = folder.File(name);
        std::string output;
        int status =
            RunUnixShell("convert " + arguments + " " + ShellQuote(UnixPath(path)), &output);
        EXPECT_EQ(status, 0) << output;
        return path;
    }
    int Decode(const std::wstring& path, LImage& image, int* bits = nullptr) {
        LFileStream* stream = LFileStream::Open(path.c_str(), 3000);
        if (!stream)
            return -1;
        LStreamRef<LFileStream> hold(stream);
        LPlainJobContext job;
        ImageDecodeRequest request{stream, &image};
        int result = DecodeImageStream(&job, request);
        if (bits)
            *bits = request.sourceBits;
        return result;
    }
    TempFolder folder;
};

const uint8_t* PixelAt(const LImage& image, int x, int y) {
    return image.PictureRow(y) + x * (image.Format() == kImageBgra32 ? 4 : 3);
}

TEST_F(ImageCodec, TwoPageTiffStacksThePagesAndCentresTheNarrowOne) {
    std::wstring tiff = Make(L"two.tif", "-size 800x20 xc:red -size 600x10 xc:blue -compress none");
    LImage image;
    ASSERT_EQ(Decode(tiff, image), kImageDone);
    EXPECT_EQ(image.Width(), 800);
    EXPECT_EQ(image.Height(), 30);
    EXPECT_EQ(image.Format(), kImageBgra32); // frames of different widths
    EXPECT_EQ(PixelAt(image, 0, 0)[2], 255);
    EXPECT_EQ(PixelAt(image, 99, 25)[3], 0);    // 100 transparent pixels on the left
    EXPECT_EQ(PixelAt(image, 100, 25)[0], 255); // then blue
    EXPECT_EQ(PixelAt(image, 100, 25)[3], 255);
    EXPECT_EQ(PixelAt(image, 700, 25)[3], 0);
}

TEST_F(ImageCodec, PngWithAlphaIsLaidOntoWhiteAsALogo) {
    std::wstring png = Make(L"logo.png", "-size 4x4 xc:none -fill '#FF0000' -draw 'point 0,0'");
    LImage image;
    ASSERT_EQ(Decode(png, image), kImageDone);
    EXPECT_EQ(image.Format(), kImageBgra32);
    HBITMAP bitmap = nullptr;
    ASSERT_TRUE(LoadImageFileToBitmap(&bitmap, png.c_str()));
    DIBSECTION dib = {};
    ASSERT_EQ(GetObjectW(bitmap, sizeof(dib), &dib), int(sizeof(dib)));
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 24);
    // Bottom-up: the picture's top row is the last in memory.
    auto* bits = static_cast<uint8_t*>(dib.dsBm.bmBits);
    const uint8_t* top = bits + dib.dsBm.bmWidthBytes * 3;
    EXPECT_EQ(top[0], 0);
    EXPECT_EQ(top[2], 255); // the red point
    EXPECT_EQ(top[3], 255); // transparent: white
    EXPECT_EQ(top[4], 255);
    EXPECT_EQ(top[5], 255);
    DeleteObject(bitmap);
}

TEST_F(ImageCodec, PaletteImageWithATransparentColourDecodesWithAlpha) {
    struct Case {
        const wchar_t* name;
        const char* output;
    } cases[] = {{L"logo.gif", ""}, {L"logo.png", "PNG8:"}};
    for (const Case& c : cases) {
        std::wstring path = folder.File(c.name);
        std::string made;
        ASSERT_EQ(RunUnixShell(std::string("convert -size 4x4 xc:none -fill '#0000FF' -draw "
                                           "'point 1,1' ") +
                                   c.output + ShellQuote(UnixPath(path)),
                               &made),
                  0)
            << made;
        LImage image;
        ASSERT_EQ(Decode(path, image), kImageDone);
        ASSERT_EQ(image.Format(), kImageBgra32) << made;
        EXPECT_EQ(PixelAt(image, 0, 0)[3], 0);
        EXPECT_EQ(PixelAt(image, 1, 1)[3], 255);
        EXPECT_EQ(PixelAt(image, 1, 1)[0], 255);
        // As a logo the transparent area is white, not black.
        HBITMAP bitmap = nullptr;
        ASSERT_TRUE(LoadImageFileToBitmap(&bitmap, path.c_str()));
        DIBSECTION dib = {};
        GetObjectW(bitmap, sizeof(dib), &dib);
        auto* bottom = static_cast<const uint8_t*>(dib.dsBm.bmBits);
        EXPECT_EQ(bottom[0], 255);
        EXPECT_EQ(bottom[1], 255);
        EXPECT_EQ(bottom[2], 255);
        DeleteObject(bitmap);
    }
}

TEST_F(ImageCodec, OpaquePictureDecodesAsTwentyFourBitWithItsResolution) {
    std::wstring png =
        Make(L"plain.png", "-size 5x3 xc:'#102030' -units PixelsPerInch -density 300");
    LImage image;
    ASSERT_EQ(Decode(png, image), kImageDone);
    EXPECT_EQ(image.Format(), kImageBgr24);
    EXPECT_EQ(PixelAt(image, 4, 2)[0], 0x30);
    EXPECT_NEAR(image.Info().resolutionX, 11811, 2); // 300 dpi in pixels per metre
}

TEST_F(ImageCodec, UnreadableFileFailsWithTwo) {
    std::wstring junk = folder.File(L"junk.png");
    HANDLE file = CreateFileW(junk.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "not a picture", 13, &written, nullptr);
    CloseHandle(file);
    LImage image;
    EXPECT_EQ(Decode(junk, image), kImageFailed);
    HBITMAP bitmap = nullptr;
    EXPECT_FALSE(LoadImageFileToBitmap(&bitmap, junk.c_str()));
    EXPECT_FALSE(LoadImageFileToBitmap(&bitmap, folder.File(L"missing.png").c_str()));
}

TEST(EncodeJpeg, OutputStartsAnImageWhoseFrameHasThePictureSize) {
    for (bool bottomUp : {false, true}) {
        LImage image(LImageInfo(kImageBgr24, 30, 50, bottomUp));
        image.Fill(0x80);
        LMemoryWriteStream* out = new LMemoryWriteStream;
        LStreamRef<LMemoryWriteStream> hold(out);
        LPlainJobContext job;
        ASSERT_EQ(EncodeJpeg(&job, {&image, out, 80}), kImageDone);
        ASSERT_GT(out->Length(), 100u);
        JpegFrame frame;
        ASSERT_TRUE(ScanJpegFrame(out->Data(), out->Length(), frame));
        EXPECT_EQ(frame.width, 50);
        EXPECT_EQ(frame.height, 30);
        EXPECT_EQ(frame.components, 3);
        EXPECT_EQ(frame.precision, 8);
    }
    LImage index(LImageInfo(kImageByte8, 2, 2, false));
    LMemoryWriteStream* out = new LMemoryWriteStream;
    LStreamRef<LMemoryWriteStream> hold(out);
    EXPECT_EQ(EncodeJpeg(nullptr, {&index, out, 80}), kImageFailed);
}

TEST(JpegFrame, ScanStopsAtTheScanOrTheEnd) {
    const uint8_t noFrame[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0, 0, 0xFF, 0xDA, 0, 2};
    JpegFrame frame;
    EXPECT_FALSE(ScanJpegFrame(noFrame, sizeof(noFrame), frame));
    const uint8_t notJpeg[] = {0x89, 'P', 'N', 'G'};
    EXPECT_FALSE(ScanJpegFrame(notJpeg, sizeof(notJpeg), frame));
    const uint8_t progressive[] = {0xFF, 0xD8, 0xFF, 0xC2, 0x00, 0x0B, 8, 0x01,
                                   0x00, 0x02, 0x00, 1,    1,    0x11, 0};
    ASSERT_TRUE(ScanJpegFrame(progressive, sizeof(progressive), frame));
    EXPECT_EQ(frame.height, 256);
    EXPECT_EQ(frame.width, 512);
    EXPECT_EQ(frame.components, 1);
}

TEST(ImageStreams, MemoryStreamsReadSeekCopyAndStat) {
    const char data[] = "0123456789";
    LMemoryReadStream* in = new LMemoryReadStream(data, 10);
    LStreamRef<LMemoryReadStream> holdIn(in);
    char buffer[16] = {};
    ULONG got = 0;
    EXPECT_EQ(in->Read(buffer, 4, &got), S_OK);
    EXPECT_EQ(got, 4u);
    LARGE_INTEGER move;
    move.QuadPart = -3;
    ULARGE_INTEGER position;
    EXPECT_EQ(in->Seek(move, STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 7u);
    EXPECT_EQ(in->Read(buffer, 8, &got), S_FALSE);
    EXPECT_EQ(got, 3u);
    move.QuadPart = 0;
    in->Seek(move, STREAM_SEEK_SET, nullptr);
    LMemoryWriteStream* out = new LMemoryWriteStream;
    LStreamRef<LMemoryWriteStream> holdOut(out);
    ULARGE_INTEGER all, read, written;
    all.QuadPart = 100;
    EXPECT_EQ(in->CopyTo(out, all, &read, &written), S_OK);
    EXPECT_EQ(read.QuadPart, 10u);
    EXPECT_EQ(out->Length(), 10u);
    EXPECT_EQ(memcmp(out->Data(), data, 10), 0);
    STATSTG stat;
    EXPECT_EQ(out->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 10u);
    ASSERT_NE(stat.pwcsName, nullptr);
    CoTaskMemFree(stat.pwcsName);
    EXPECT_EQ(in->Write(data, 1, nullptr), E_NOTIMPL);
    EXPECT_EQ(in->Commit(0), E_NOTIMPL);
    IStream* clone = nullptr;
    EXPECT_EQ(in->Clone(&clone), E_NOTIMPL);
}

} // namespace
