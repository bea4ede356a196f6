#pragma once
// Moving images to and from Windows bitmaps.

#include "quarn/image/LImage.h"

#include <windows.h>

// A bottom-up DIB section of the image's pixels (formats outside 0-5 go through format 0); a
// previous bitmap in *bitmap is deleted first. False, with *bitmap null, on failure.
bool ImageToDibSection(HBITMAP* bitmap, const LImage& image);

// Reads a GDI bitmap's pixels as a packed DIB (40-byte header, palette for 8 bits or less,
// rows padded to 4 bytes) and decodes it with the BMP reader into a 24 or 32-bit image.
bool BitmapToImage(HBITMAP bitmap, LImage& image);
