#pragma once
// Format conversion between images of the same size.

#include "quarn/image/LImage.h"

// Converts the source's pixels into the destination's format; nothing unless both formats are
// 0-7 and the sizes match. Answers whether it converted.
bool ConvertImage(LImage& destination, const LImage& source);
