#include "quarn/image/ImageCodec.h"

#include "quarn/image/DibSection.h"
#include "quarn/image/LFileStream.h"
#include "quarn/image/LGdiplusImage.h"
#include "quarn/threads/LJobContext.h"

#include <cstdlib>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

const GUID kFrameDimensionPage = {
    0x7462DC86, 0x6180, 0x4C7E, {0x8E, 0x3F, 0xEE, 0x73, 0x33, 0xA7, 0xA4, 0x83}};
const GUID kEncoderQuality = {
    0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};

// Missing from the MinGW headers.
constexpr PixelFormat kPixelFormat32bppCMYK = 15 | (32 << 8);

constexpr double kInchesPerMetre = 39.37007874015748;

// Depth of an accepted pixel format, 0 for the others.
int AcceptedDepth(PixelFormat format) {
    switch (format) {
    case PixelFormat1bppIndexed:
        return 1;
    case PixelFormat4bppIndexed:
        return 4;
    case PixelFormat8bppIndexed:
        return 8;
    case PixelFormat16bppRGB555:
        return 15;
    case PixelFormat16bppRGB565:
    case PixelFormat16bppARGB1555:
    case PixelFormat16bppGrayScale:
        return 16;
    case PixelFormat24bppRGB:
        return 24;
    case PixelFormat32bppRGB:
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB:
    case kPixelFormat32bppCMYK:
        return 32;
    case PixelFormat48bppRGB:
        return 48;
    case PixelFormat64bppARGB:
    case PixelFormat64bppPARGB:
        return 64;
    default:
        return 0;
    }
}

// A palette with a transparent entry (GIF, PNG with tRNS) needs the alpha channel too, or the
// transparent areas would come out black.
bool PaletteHasAlpha(GpImage* image) {
    INT size = 0;
    if (GdipGetImagePaletteSize(image, &size) != Ok || size < INT(sizeof(ColorPalette)))
        return false;
    auto* palette = static_cast<ColorPalette*>(malloc(size_t(size)));
    bool alpha = false;
    if (palette && GdipGetImagePalette(image, palette, size) == Ok) {
        alpha = (palette->Flags & PaletteFlagsHasAlpha) != 0;
        for (UINT i = 0; i < palette->Count && !alpha; ++i)
            alpha = (palette->Entries[i] >> 24) != 0xFF;
    }
    free(palette);
    return alpha;
}

UINT PageCount(GpImage* image) {
    UINT dimensions = 0;
    if (GdipImageGetFrameDimensionsCount(image, &dimensions) != Ok || dimensions == 0)
        return 1;
    GUID ids[16];
    if (dimensions > 16)
        dimensions = 16;
    if (GdipImageGetFrameDimensionsList(image, ids, dimensions) != Ok)
        return 1;
    for (UINT i = 0; i < dimensions; ++i) {
        if (IsEqualGUID(ids[i], kFrameDimensionPage)) {
            UINT count = 0;
            if (GdipImageGetFrameCount(image, &ids[i], &count) == Ok && count > 0)
                return count;
        }
    }
    return 1;
}

struct FrameSizes {
    UINT count = 0;
    UINT width = 0;  // widest frame
    UINT height = 0; // sum of the frame heights
    bool alpha = false;
    int depth = 0;
};

bool SelectFrame(GpImage* image, UINT count, UINT index) {
    if (count <= 1)
        return true;
    return GdipImageSelectActiveFrame(image, &kFrameDimensionPage, index) == Ok;
}

bool MeasureFrames(GpImage* image, FrameSizes& sizes) {
    sizes.count = PageCount(image);
    UINT firstWidth = 0;
    for (UINT i = 0; i < sizes.count; ++i) {
        PixelFormat format = 0;
        UINT width = 0, height = 0;
        if (!SelectFrame(image, sizes.count, i) || GdipGetImagePixelFormat(image, &format) != Ok ||
            GdipGetImageWidth(image, &width) != Ok || GdipGetImageHeight(image, &height) != Ok)
            return false;
        int depth = AcceptedDepth(format);
        if (depth == 0)
            return false;
        if (depth > sizes.depth)
            sizes.depth = depth;
        if (IsAlphaPixelFormat(format) || (IsIndexedPixelFormat(format) && PaletteHasAlpha(image)))
            sizes.alpha = true;
        if (i == 0)
            firstWidth = width;
        else if (width != firstWidth)
            sizes.alpha = true;
        if (width > sizes.width)
            sizes.width = width;
        sizes.height += height;
    }
    return sizes.width > 0 && sizes.height > 0 && sizes.width < 0x7FFFFFFF &&
           sizes.height < 0x7FFFFFFF;
}

// Copies the active frame into the image at row top, in bands with progress.
int CopyFrame(LJobContext* job, LProgressStepper& progress, GpBitmap* bitmap, LImage& image,
              UINT top, UINT totalHeight) {
    UINT width = 0, height = 0;
    GdipGetImageWidth(bitmap, &width);
    GdipGetImageHeight(bitmap, &height);
    bool wide = image.Format() == kImageBgra32;
    int bytes = wide ? 4 : 3;
    UINT left = (UINT(image.Width()) - width + 1) / 2;
    UINT band = totalHeight / 100 > 10 ? totalHeight / 100 : 10;
    for (UINT y = 0; y < height; y += band) {
        UINT rows = height - y < band ? height - y : band;
        BitmapData data = {};
        data.Width = width;
        data.Height = rows;
        data.Stride = INT(image.Stride());
        data.PixelFormat = wide ? PixelFormat32bppARGB : PixelFormat24bppRGB;
        data.Scan0 = image.PictureRow(INT(top + y)) + size_t(left) * bytes;
        GpRect rect(0, INT(y), INT(width), INT(rows));
        if (GdipBitmapLockBits(bitmap, &rect, ImageLockModeRead | ImageLockModeUserInputBuf,
                               data.PixelFormat, &data) != Ok)
            return kImageFailed;
        GdipBitmapUnlockBits(bitmap, &data);
        progress.Report(double(top + y + rows) / totalHeight);
        if (job && job->IsCancelled())
            return kImageCancelled;
    }
    return kImageDone;
}

} // namespace

int DecodeImageStream(LJobContext* job, ImageDecodeRequest& request) {
    ShowImageStatus(job, kDecodingFormat, L"JPEG");
    LGdiplusImage picture;
    if (!picture.FromStream(request.stream))
        return kImageFailed;
    int32_t resolutionX = 0, resolutionY = 0;
    if (request.resolutionMode == kResolutionFromFile) {
        resolutionX = int32_t(picture.ResolutionX() * kInchesPerMetre);
        resolutionY = int32_t(picture.ResolutionY() * kInchesPerMetre);
    }
    FrameSizes sizes;
    if (!MeasureFrames(picture.Handle(), sizes))
        return kImageFailed;
    request.sourceBits = sizes.depth;

    LImage& image = *request.image;
    LImageInfo info(sizes.alpha ? kImageBgra32 : kImageBgr24, INT(sizes.height), INT(sizes.width),
                    false);
    info.resolutionX = resolutionX;
    info.resolutionY = resolutionY;
    if (!image.Allocate(info))
        return kImageFailed;
    if (sizes.alpha)
        image.Fill(0);

    LProgressStepper progress(job);
    UINT top = 0;
    for (UINT i = 0; i < sizes.count; ++i) {
        if (!SelectFrame(picture.Handle(), sizes.count, i))
            return kImageFailed;
        int status = CopyFrame(job, progress, picture.Bitmap(), image, top, sizes.height);
        if (status != kImageDone)
            return status;
        UINT height = 0;
        GdipGetImageHeight(picture.Handle(), &height);
        top += height;
    }
    return kImageDone;
}

int CreateGdiplusBitmap(LJobContext* job, LGdiplusImage& bitmap, const LImage& image) {
    PixelFormat format = 0;
    switch (image.Format()) {
    case kImageBgra32:
        format = PixelFormat32bppARGB;
        break;
    case kImageBgr24:
        format = PixelFormat24bppRGB;
        break;
    case kImageRgb565:
        format = PixelFormat16bppRGB565;
        break;
    case kImageArgb1555:
        format = PixelFormat16bppARGB1555;
        break;
    default:
        return kImageFailed;
    }
    if (!image.IsValid())
        return kImageFailed;
    INT stride = INT(image.Stride());
    BYTE* scan0 = image.Data();
    if (image.BottomUp()) {
        scan0 = image.Row(image.Height() - 1);
        stride = -stride;
    }
    if (!bitmap.FromPixels(image.Width(), image.Height(), stride, format, scan0))
        return kImageFailed;
    if (job && job->IsCancelled())
        return kImageCancelled;
    const LImageInfo& info = image.Info();
    if (info.resolutionX > 0 && info.resolutionY > 0 &&
        !bitmap.Check(GdipBitmapSetResolution(bitmap.Bitmap(), REAL(info.resolutionX * 0.0254),
                                              REAL(info.resolutionY * 0.0254))))
        return kImageFailed;
    return kImageDone;
}

int EncodeJpeg(LJobContext* job, const JpegEncodeRequest& request) {
    ShowImageStatus(job, kEncodingFormat, L"JPEG");
    const GdiplusEncoders& encoders = GetGdiplusEncoders();
    if (!HasEncoder(encoders.jpeg) || !request.image || !request.output)
        return kImageFailed;
    EncoderParameters parameters = {};
    LONG quality = request.quality;
    parameters.Count = 1;
    parameters.Parameter[0].Guid = kEncoderQuality;
    parameters.Parameter[0].NumberOfValues = 1;
    parameters.Parameter[0].Type = EncoderParameterValueTypeLong;
    parameters.Parameter[0].Value = &quality;

    LGdiplusImage bitmap;
    int status = CreateGdiplusBitmap(job, bitmap, *request.image);
    if (status != kImageDone)
        return status;
    if (!bitmap.Check(
            GdipSaveImageToStream(bitmap.Handle(), request.output, &encoders.jpeg, &parameters)))
        return kImageFailed;
    if (job)
        job->SetProgress(1.0);
    return kImageDone;
}

bool FlattenOntoWhite(const LImage& source, LImage& flat) {
    LImageInfo info(kImageBgr24, source.Height(), source.Width(), source.BottomUp());
    info.resolutionX = source.Info().resolutionX;
    info.resolutionY = source.Info().resolutionY;
    if (source.Format() != kImageBgra32 || !flat.Allocate(info))
        return false;
    const int w = 255;
    for (int32_t y = 0; y < source.Height(); ++y) {
        const uint8_t* in = source.Row(y);
        uint8_t* out = flat.Row(y);
        for (int32_t x = 0; x < source.Width(); ++x, in += 4, out += 3) {
            int a = in[3];
            for (int c = 0; c < 3; ++c)
                out[c] = uint8_t(w + (((in[c] - w) * a * 257 + 255) >> 16));
        }
    }
    return true;
}

bool LoadImageFileToBitmap(HBITMAP* bitmap, const wchar_t* path) {
    LFileStream* stream = LFileStream::Open(path, 3000);
    if (!stream)
        return false;
    LStreamRef<LFileStream> hold(stream);
    LImage image;
    LPlainJobContext job;
    ImageDecodeRequest request{stream, &image};
    if (DecodeImageStream(&job, request) != kImageDone)
        return false;
    if (image.Format() == kImageBgra32) {
        LImage flat;
        return FlattenOntoWhite(image, flat) && ImageToDibSection(bitmap, flat);
    }
    return ImageToDibSection(bitmap, image);
}
