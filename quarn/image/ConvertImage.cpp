#include "quarn/image/ConvertImage.h"

#include "quarn/image/LPixelCursor.h"

namespace {

// Channels of one pixel while a row is converted. Expansion is plain bit replication, faster
// than the exact rounding of the pixel cursor.
struct Channels {
    uint32_t r, g, b, a;
};

uint32_t Replicate5(uint32_t v) {
    return (v << 3) | (v >> 2);
}
uint32_t Replicate6(uint32_t v) {
    return (v << 2) | (v >> 4);
}

template <int Format> Channels Unpack(const uint8_t* p);
template <> Channels Unpack<0>(const uint8_t* p) {
    return {p[2], p[1], p[0], p[3]};
}
template <> Channels Unpack<1>(const uint8_t* p) {
    return {p[2], p[1], p[0], 255};
}
template <> Channels Unpack<2>(const uint8_t* p) {
    uint32_t v = p[0] | (p[1] << 8);
    return {Replicate5(v >> 11), Replicate6((v >> 5) & 63), Replicate5(v & 31), 255};
}
template <> Channels Unpack<3>(const uint8_t* p) {
    uint32_t v = p[0] | (p[1] << 8);
    return {Replicate5((v >> 10) & 31), Replicate5((v >> 5) & 31), Replicate5(v & 31),
            v & 0x8000 ? 255u : 0u};
}
template <> Channels Unpack<4>(const uint8_t* p) {
    uint32_t v = p[0] | (p[1] << 8);
    return {Replicate5((v >> 10) & 31), Replicate5((v >> 5) & 31), Replicate5(v & 31), 255};
}
template <> Channels Unpack<5>(const uint8_t* p) {
    return {p[0], p[1], p[2], p[3]};
}

void Store16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

template <int Format> void Pack(uint8_t* p, const Channels& c);
template <> void Pack<0>(uint8_t* p, const Channels& c) {
    p[0] = uint8_t(c.b), p[1] = uint8_t(c.g), p[2] = uint8_t(c.r), p[3] = uint8_t(c.a);
}
template <> void Pack<1>(uint8_t* p, const Channels& c) {
    p[0] = uint8_t(c.b), p[1] = uint8_t(c.g), p[2] = uint8_t(c.r);
}
template <> void Pack<2>(uint8_t* p, const Channels& c) {
    Store16(p, ((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}
template <> void Pack<3>(uint8_t* p, const Channels& c) {
    Store16(p, ((c.a >> 7) << 15) | ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3));
}
template <> void Pack<4>(uint8_t* p, const Channels& c) {
    Store16(p, ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3));
}
template <> void Pack<5>(uint8_t* p, const Channels& c) {
    p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = uint8_t(c.a);
}

using RowConverter = void (*)(uint8_t* out, const uint8_t* in, int32_t width);

template <int From, int To> void ConvertRow(uint8_t* out, const uint8_t* in, int32_t width) {
    constexpr int inBytes = From == 1 ? 3 : (From == 0 || From == 5) ? 4 : 2;
    constexpr int outBytes = To == 1 ? 3 : (To == 0 || To == 5) ? 4 : 2;
    if constexpr (From == To) {
        CopyPixels(size_t(width) * inBytes, out, in);
    } else {
        for (int32_t x = 0; x < width; ++x)
            Pack<To>(out + x * outBytes, Unpack<From>(in + x * inBytes));
    }
}

template <int From> struct ConverterRow {
    static constexpr RowConverter kTo[6] = {ConvertRow<From, 0>, ConvertRow<From, 1>,
                                            ConvertRow<From, 2>, ConvertRow<From, 3>,
                                            ConvertRow<From, 4>, ConvertRow<From, 5>};
};

const RowConverter* const kConverters[6] = {ConverterRow<0>::kTo, ConverterRow<1>::kTo,
                                            ConverterRow<2>::kTo, ConverterRow<3>::kTo,
                                            ConverterRow<4>::kTo, ConverterRow<5>::kTo};

bool HasRowConverter(int32_t format) {
    return format >= 0 && format <= 5;
}

void ConvertByRows(LImage& destination, const LImage& source) {
    int32_t from = source.Format(), to = destination.Format();
    if (from == to && source.Stride() == destination.Stride() &&
        source.BottomUp() == destination.BottomUp()) {
        CopyPixels(source.DataSize(), destination.Data(), source.Data());
        return;
    }
    RowConverter convert = kConverters[from][to];
    for (int32_t y = 0; y < source.Height(); ++y)
        convert(destination.PictureRow(y), source.PictureRow(y), source.Width());
}

// Formats without row converters go pixel by pixel; the cursor's values are format-0 pixels,
// so this is the same as converting through a format-0 image.
void ConvertByCursor(LImage& destination, const LImage& source) {
    LPixelCursor in, out;
    in.Init(source, kRowsDownLeftToRight);
    out.Init(destination, kRowsDownLeftToRight);
    while (!in.AtEnd() && !out.AtEnd()) {
        out.Put(in.Get());
        in.Next();
        out.Next();
    }
}

} // namespace

bool ConvertImage(LImage& destination, const LImage& source) {
    int32_t from = source.Format(), to = destination.Format();
    if (!source.IsValid() || !destination.IsValid() || from < 0 || from > 7 || to < 0 || to > 7 ||
        source.Width() != destination.Width() || source.Height() != destination.Height())
        return false;
    if (from == kImageIndex4 || to == kImageIndex4) {
        // Index images have no converters; only a copy between two of them.
        if (from != to)
            return false;
        for (int32_t y = 0; y < source.Height(); ++y)
            CopyPixels(source.Stride(), destination.PictureRow(y), source.PictureRow(y));
    } else if (HasRowConverter(from) && HasRowConverter(to))
        ConvertByRows(destination, source);
    else
        ConvertByCursor(destination, source);
    return true;
}
