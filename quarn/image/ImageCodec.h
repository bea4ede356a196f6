#pragma once
// Decoding pictures and encoding JPEG through GDI+, with progress and cancellation.

#include "quarn/image/ImageProgress.h"
#include "quarn/image/LImage.h"

#include <windows.h>
#include <objidl.h>

class LGdiplusImage;

enum : int { kResolutionFromFile = 0, kResolutionUnknown = 1 };

struct ImageDecodeRequest {
    IStream* stream;
    LImage* image;
    int resolutionMode = kResolutionFromFile;
    int sourceBits = 0; // out: the deepest depth of the frames (1, 4, 8, 15, 16, 24, 32, 48, 64)
};

// All pages of a multi-page picture are stacked top to bottom, the narrower ones centred.
// Pictures with alpha (also palette pictures with a transparent colour) give format 0, others
// format 1. The caller keeps its stream reference.
int DecodeImageStream(LJobContext* job, ImageDecodeRequest& request);

// A GDI+ bitmap over the image's pixels (formats 0 to 3), which must outlive it.
int CreateGdiplusBitmap(LJobContext* job, LGdiplusImage& bitmap, const LImage& image);

struct JpegEncodeRequest {
    const LImage* image;
    IStream* output;
    int quality; // 0 to 100
};
int EncodeJpeg(LJobContext* job, const JpegEncodeRequest& request);

// Decodes a picture file into a bottom-up 24-bit DIB section, a picture with alpha laid onto
// white; false when it cannot be read.
bool LoadImageFileToBitmap(HBITMAP* bitmap, const wchar_t* path);

// Lays a format-0 image onto white into a new 24-bit image.
bool FlattenOntoWhite(const LImage& source, LImage& flat);
