#pragma once
// The frame header of JPEG data: what a PDF image dictionary must state about it.

#include <cstddef>
#include <cstdint>

struct JpegFrame {
    int precision = 0;
    int height = 0;
    int width = 0;
    int components = 0;
};

// The data must start with FF D8; markers are skipped by their length until a start-of-frame
// marker (C0 to CF except C4, C8 and CC); end of image or start of scan before one, or data
// that runs out, answer false.
bool ScanJpegFrame(const uint8_t* data, size_t length, JpegFrame& frame);
