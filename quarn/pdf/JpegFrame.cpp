#include "quarn/pdf/JpegFrame.h"

bool ScanJpegFrame(const uint8_t* data, size_t length, JpegFrame& frame) {
    if (length < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    size_t at = 2;
    while (at + 4 <= length) {
        if (data[at] != 0xFF)
            return false;
        uint8_t marker = data[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return false;
        size_t segment = (size_t(data[at + 2]) << 8) | data[at + 3];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            if (segment < 8 || at + 2 + segment > length)
                return false;
            const uint8_t* p = data + at + 4;
            frame.precision = p[0];
            frame.height = (p[1] << 8) | p[2];
            frame.width = (p[3] << 8) | p[4];
            frame.components = p[5];
            return true;
        }
        if (segment < 2)
            return false;
        at += 2 + segment;
    }
    return false;
}
