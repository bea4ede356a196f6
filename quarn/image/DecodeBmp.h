#pragma once
// Reading device-independent bitmaps (header, palette, bits) from a stream.

#include "quarn/image/ImageProgress.h"
#include "quarn/image/LImage.h"

#include <objidl.h>

struct LBmpSource {
    IStream* stream;
    LImage* image;    // receives a 32-bit image for 32-bit sources, else a 24-bit one
    int bitsPerPixel; // out: the source's depth
};

// kImageDone, kImageCancelled, or kImageFailed for anything the reader does not accept
// (the image is then not to be used).
int DecodeBmp(LJobContext* job, LBmpSource& source);
