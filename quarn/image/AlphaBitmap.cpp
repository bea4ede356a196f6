#include "quarn/image/AlphaBitmap.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

// headerHeight negative for a top-down picture, as in a BITMAPINFOHEADER.
HBITMAP Create32BitDib(int width, int headerHeight, uint32_t** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = headerHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* data = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &data, nullptr, 0);
    *bits = static_cast<uint32_t*>(data);
    return bitmap;
}

void Premultiply(uint32_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = pixels[i], a = p >> 24;
        uint32_t r = ((p >> 16) & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255,
                 b = (p & 0xFF) * a / 255;
        pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

// Every pixel of any DIB section as 32-bit top-down pixels (alpha 255), with the grey key
// colour made transparent when keyed.
HBITMAP ExpandToAlpha(HBITMAP source, const BITMAP& described, bool keyGrey) {
    uint32_t* bits = nullptr;
    HBITMAP expanded = Create32BitDib(described.bmWidth, -described.bmHeight, &bits);
    if (!expanded)
        return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = described.bmWidth;
    info.bmiHeader.biHeight = -described.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    int lines = GetDIBits(screen, source, 0, described.bmHeight, bits, &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines != described.bmHeight) {
        DeleteObject(expanded);
        return nullptr;
    }
    size_t count = size_t(described.bmWidth) * described.bmHeight;
    for (size_t i = 0; i < count; ++i) {
        uint32_t colour = bits[i] & 0xFFFFFF;
        bits[i] = keyGrey && colour == 0xC0C0C0 ? 0 : 0xFF000000u | colour;
    }
    return expanded;
}

// The disabled copy keeps the picture's row order.
HBITMAP MakeDisabled(const uint32_t* pixels, int width, int headerHeight) {
    uint32_t* bits = nullptr;
    HBITMAP disabled = Create32BitDib(width, headerHeight, &bits);
    int height = headerHeight < 0 ? -headerHeight : headerHeight;
    if (!disabled)
        return nullptr;
    size_t count = size_t(width) * height;
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = pixels[i], a = (p >> 24) / 2;
        double grey = 0.30 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF);
        uint32_t g = uint32_t(grey * a / 255);
        bits[i] = (a << 24) | (g << 16) | (g << 8) | g;
    }
    return disabled;
}

constexpr int kIconSizes[] = {16, 24, 32, 48};

// The 32-bit image of that size in the program's icon resource, read from the resource itself
// (straight alpha, bottom-up rows followed by the mask): the icon API would hand back a
// device bitmap that may have lost the alpha channel.
HBITMAP LoadIconImage(int resourceId, int size) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(resourceId), RT_GROUP_ICON);
    auto* directory = group ? static_cast<BYTE*>(LockResource(LoadResource(module, group))) : nullptr;
    if (!directory)
        return nullptr;
    int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
    HRSRC entry = id ? FindResourceW(module, MAKEINTRESOURCEW(id), RT_ICON) : nullptr;
    const void* data = entry ? LockResource(LoadResource(module, entry)) : nullptr;
    DWORD bytes = entry ? SizeofResource(module, entry) : 0;
    BITMAPINFOHEADER header = {};
    if (!data || bytes < sizeof header)
        return nullptr;
    memcpy(&header, data, sizeof header);
    size_t pixelBytes = size_t(size) * size * 4;
    if (header.biWidth != size || header.biHeight != 2 * size || header.biBitCount != 32 ||
        header.biCompression != BI_RGB || header.biSize < sizeof header ||
        header.biSize + pixelBytes > bytes)
        return nullptr;
    uint32_t* bits = nullptr;
    HBITMAP bitmap = Create32BitDib(size, size, &bits);
    if (bitmap)
        memcpy(bits, static_cast<const BYTE*>(data) + header.biSize, pixelBytes);
    return bitmap;
}

} // namespace

void LAlphaBitmapPair::Free() {
    if (normal)
        DeleteObject(normal);
    if (disabled)
        DeleteObject(disabled);
    normal = disabled = nullptr;
}

bool LoadAlphaBitmap(LAlphaBitmapPair& pair, int resourceId) {
    if (pair.normal)
        return true;
    auto bitmap =
        static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    return bitmap && MakeAlphaBitmapPair(pair, bitmap);
}

int IconSizeAtLeast(int pixels) {
    for (int size : kIconSizes)
        if (size >= pixels)
            return size;
    return kIconSizes[std::size(kIconSizes) - 1];
}

bool LoadAlphaPicture(LAlphaBitmapPair& pair, int resourceId, int height) {
    if (pair.normal)
        return true;
    HBITMAP icon = LoadIconImage(resourceId, IconSizeAtLeast(height));
    if (icon)
        return MakeAlphaBitmapPair(pair, icon);
    return LoadAlphaBitmap(pair, resourceId);
}

bool MakeAlphaBitmapPair(LAlphaBitmapPair& pair, HBITMAP dibSection) {
    DIBSECTION dib = {};
    if (GetObjectW(dibSection, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits) {
        DeleteObject(dibSection);
        return false;
    }
    const BITMAP& described = dib.dsBm;
    HBITMAP normal = dibSection;
    if (described.bmBitsPixel != 32 || dib.dsBmih.biCompression != BI_RGB) {
        normal = ExpandToAlpha(dibSection, described, described.bmBitsPixel == 8);
        DeleteObject(dibSection);
        if (!normal)
            return false;
    }
    DIBSECTION loaded = {};
    GetObjectW(normal, sizeof(loaded), &loaded);
    auto* pixels = static_cast<uint32_t*>(loaded.dsBm.bmBits);
    int width = loaded.dsBm.bmWidth, height = loaded.dsBm.bmHeight;
    if (normal == dibSection)
        Premultiply(pixels, size_t(width) * height);
    GdiFlush();
    HBITMAP disabled = MakeDisabled(pixels, width, loaded.dsBmih.biHeight);
    if (!disabled) {
        DeleteObject(normal);
        return false;
    }
    pair.Free();
    pair.normal = normal;
    pair.disabled = disabled;
    return true;
}

void DrawAlphaBitmapScaled(HBITMAP bitmap, HDC dc, int x, int y, int width, int height) {
    BITMAP described = {};
    if (!bitmap || !GetObjectW(bitmap, sizeof(described), &described))
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, bitmap);
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, x, y, width, height, source, 0, 0, described.bmWidth, described.bmHeight, blend);
    SelectObject(source, previous);
    DeleteDC(source);
}

void DrawAlphaBitmap(HBITMAP bitmap, HDC dc, int x, int y) {
    BITMAP described = {};
    if (bitmap && GetObjectW(bitmap, sizeof(described), &described))
        DrawAlphaBitmapScaled(bitmap, dc, x, y, described.bmWidth, described.bmHeight);
}
