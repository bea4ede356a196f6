#include "quarn/image/DibSection.h"

#include "quarn/image/ConvertImage.h"
#include "quarn/image/DecodeBmp.h"
#include "quarn/image/ImageStreams.h"
#include "quarn/threads/LJobContext.h"

#include <cstring>

namespace {

// Header with room for the three bit-field masks.
struct DibInfo {
    BITMAPINFOHEADER header;
    DWORD masks[3];
};

DWORD DibStride(int32_t format, int32_t width) {
    return ImageStride(format, width);
}

void DescribeDib(const LImage& image, DibInfo& info) {
    memset(&info, 0, sizeof(info));
    BITMAPINFOHEADER& h = info.header;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = image.Width();
    h.biHeight = image.Height();
    h.biPlanes = 1;
    h.biBitCount = WORD(ImageBitsPerPixel(image.Format()));
    h.biCompression = BI_RGB;
    if (image.Format() == kImageRgb565) {
        h.biCompression = BI_BITFIELDS;
        info.masks[0] = 0xF800, info.masks[1] = 0x07E0, info.masks[2] = 0x001F;
    } else if (image.Format() == kImageArgb1555) {
        h.biCompression = BI_BITFIELDS;
        info.masks[0] = 0x7C00, info.masks[1] = 0x03E0, info.masks[2] = 0x001F;
    }
    h.biSizeImage = DibStride(image.Format(), image.Width()) * DWORD(image.Height());
}

bool PutPixels(HDC dc, HBITMAP bitmap, const LImage& image, DibInfo& info) {
    auto* bmi = reinterpret_cast<BITMAPINFO*>(&info);
    DWORD dibStride = DibStride(image.Format(), image.Width());
    int32_t height = image.Height();
    if (image.Stride() == dibStride) {
        info.header.biHeight = image.BottomUp() ? height : -height;
        bool ok = SetDIBits(dc, bitmap, 0, height, image.Data(), bmi, DIB_RGB_COLORS) == height;
        info.header.biHeight = height;
        return ok;
    }
    // One scan line at a time from the bottom of the picture; the last row in memory is copied
    // first so that no read passes the end of the image's storage.
    auto* row = static_cast<uint8_t*>(GuardedAlloc(dibStride));
    if (!row)
        return false;
    info.header.biHeight = height;
    bool ok = true;
    for (int32_t line = 0; line < height && ok; ++line) {
        const uint8_t* source = image.PictureRow(height - 1 - line);
        size_t n = image.Stride() < dibStride ? image.Stride() : dibStride;
        memcpy(row, source, n);
        if (n < dibStride)
            memset(row + n, 0, dibStride - n);
        ok = SetDIBits(dc, bitmap, line, 1, row, reinterpret_cast<BITMAPINFO*>(&info),
                       DIB_RGB_COLORS) == 1;
    }
    GuardedFree(row);
    return ok;
}

} // namespace

bool ImageToDibSection(HBITMAP* bitmap, const LImage& image) {
    if (!image.IsValid())
        return false;
    if (*bitmap) {
        DeleteObject(*bitmap);
        *bitmap = nullptr;
    }
    if (image.Format() > kImageRgba32) {
        LImage wide(LImageInfo(kImageBgra32, image.Height(), image.Width(), image.BottomUp()));
        return wide.IsValid() && ConvertImage(wide, image) && ImageToDibSection(bitmap, wide);
    }
    DibInfo info;
    DescribeDib(image, info);
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP made = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
    bool ok = made && PutPixels(screen, made, image, info);
    ReleaseDC(nullptr, screen);
    if (!ok) {
        if (made)
            DeleteObject(made);
        return false;
    }
    *bitmap = made;
    return true;
}

bool BitmapToImage(HBITMAP bitmap, LImage& image) {
    BITMAP described = {};
    if (!bitmap || !GetObjectW(bitmap, sizeof(described), &described) || described.bmWidth <= 0 ||
        described.bmHeight <= 0)
        return false;
    int bits = described.bmBitsPixel * described.bmPlanes;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        bits = 32;
    size_t colours = bits <= 8 ? size_t(1) << bits : 0;
    uint64_t stride = ((uint64_t(described.bmWidth) * bits + 31) / 32) * 4;
    uint64_t pixelBytes = stride * uint64_t(described.bmHeight);
    uint64_t total = sizeof(BITMAPINFOHEADER) + colours * 4 + pixelBytes;
    if (total > 0x7FFFFFFF)
        return false;
    auto* dib = static_cast<uint8_t*>(GuardedAlloc(size_t(total)));
    if (!dib)
        return false;
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib);
    memset(header, 0, sizeof(*header));
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = described.bmWidth;
    header->biHeight = described.bmHeight;
    header->biPlanes = 1;
    header->biBitCount = WORD(bits);
    header->biCompression = BI_RGB;
    header->biClrUsed = DWORD(colours);
    // 16-bit bitmaps are read as 5-5-5, which BI_RGB means for GetDIBits.
    HDC screen = GetDC(nullptr);
    int lines = GetDIBits(screen, bitmap, 0, described.bmHeight, dib + header->biSize + colours * 4,
                          reinterpret_cast<BITMAPINFO*>(dib), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    bool ok = false;
    if (lines == described.bmHeight) {
        header->biClrUsed = DWORD(colours); // GetDIBits may rewrite it
        LMemoryReadStream* stream = new LMemoryReadStream(dib, size_t(total));
        LStreamRef<LMemoryReadStream> hold(stream);
        LPlainJobContext job;
        LBmpSource source{stream, &image, 0};
        ok = DecodeBmp(&job, source) == kImageDone;
    }
    GuardedFree(dib);
    return ok;
}
