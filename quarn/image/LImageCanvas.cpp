#include "quarn/image/LImageCanvas.h"

namespace {

void Ratio(HDC dc, double* x, double* y) {
    SIZE window = {}, viewport = {};
    GetWindowExtEx(dc, &window);
    GetViewportExtEx(dc, &viewport);
    *x = viewport.cx ? double(window.cx) / viewport.cx : 0;
    *y = viewport.cy ? double(window.cy) / viewport.cy : 0;
}

} // namespace

bool MakeImageDibHeader(const LImage& image, BITMAPV4HEADER& header) {
    header = {};
    header.bV4Size = sizeof(BITMAPV4HEADER);
    header.bV4Width = image.Width();
    header.bV4Height = image.BottomUp() ? image.Height() : -image.Height();
    header.bV4Planes = 1;
    header.bV4V4Compression = BI_RGB;
    switch (image.Format()) {
    case kImageBgra32:
        header.bV4BitCount = 32;
        break;
    case kImageBgr24:
        header.bV4BitCount = 24;
        break;
    case kImageRgb565:
        header.bV4BitCount = 16;
        header.bV4V4Compression = BI_BITFIELDS;
        header.bV4RedMask = 0xF800;
        header.bV4GreenMask = 0x07E0;
        header.bV4BlueMask = 0x001F;
        break;
    case kImageArgb1555:
        header.bV4BitCount = 16;
        header.bV4V4Compression = BI_BITFIELDS;
        header.bV4RedMask = 0x7C00;
        header.bV4GreenMask = 0x03E0;
        header.bV4BlueMask = 0x001F;
        header.bV4AlphaMask = 0x8000;
        break;
    default:
        return false;
    }
    header.bV4SizeImage = DWORD(image.DataSize());
    return true;
}

LImageCanvas::~LImageCanvas() {
    if (m_dc)
        CloseImageCanvas(*this);
}

void LImageCanvas::GetMappingRatio(double* ratioX, double* ratioY) {
    Ratio(m_dc, ratioX, ratioY);
}

void LImageCanvas::ScaleMapping(double scaleX, double scaleY, double* previousX, double* previousY,
                                int mode) {
    int width = m_image ? m_image->Width() : 0, height = m_image ? m_image->Height() : 0;
    SetMappingExtent(int(width * scaleX), int(height * scaleY), previousX, previousY, mode);
}

void LImageCanvas::SetMappingExtent(int extentX, int extentY, double* previousX, double* previousY,
                                    int mode) {
    double ratioX = 0, ratioY = 0;
    Ratio(m_dc, &ratioX, &ratioY);
    if (previousX)
        *previousX = ratioX;
    if (previousY)
        *previousY = ratioY;
    if (mode == 1 || mode == 3) {
        extentX = int(extentX * ratioX);
        extentY = int(extentY * ratioY);
    }
    int width = m_image ? m_image->Width() : 0, height = m_image ? m_image->Height() : 0;
    SetMapMode(m_dc, MM_ANISOTROPIC);
    SetWindowExtEx(m_dc, extentX, extentY, nullptr);
    SetViewportExtEx(m_dc, width, height, nullptr);
}

bool OpenImageCanvas(LImage& image, LImageCanvas& canvas) {
    BITMAPV4HEADER header;
    if (canvas.m_dc || !image.IsValid() || !MakeImageDibHeader(image, header))
        return false;
    HDC screen = GetDC(nullptr);
    canvas.m_dc = CreateCompatibleDC(screen);
    canvas.m_bitmap = CreateCompatibleBitmap(screen, image.Width(), image.Height());
    ReleaseDC(nullptr, screen);
    if (!canvas.m_dc || !canvas.m_bitmap ||
        !SetDIBits(canvas.m_dc, canvas.m_bitmap, 0, image.Height(), image.Data(),
                   reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS)) {
        if (canvas.m_bitmap)
            DeleteObject(canvas.m_bitmap);
        if (canvas.m_dc)
            DeleteDC(canvas.m_dc);
        canvas.m_bitmap = nullptr;
        canvas.m_dc = nullptr;
        return false;
    }
    canvas.m_image = &image;
    canvas.m_previous = SelectObject(canvas.m_dc, canvas.m_bitmap);
    SetBkMode(canvas.m_dc, TRANSPARENT);
    return true;
}

void CloseImageCanvas(LImageCanvas& canvas) {
    if (!canvas.m_dc)
        return;
    SelectObject(canvas.m_dc, canvas.m_previous);
    BITMAPV4HEADER header;
    if (MakeImageDibHeader(*canvas.m_image, header))
        GetDIBits(canvas.m_dc, canvas.m_bitmap, 0, canvas.m_image->Height(), canvas.m_image->Data(),
                  reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(canvas.m_bitmap);
    DeleteDC(canvas.m_dc);
    canvas.m_dc = nullptr;
    canvas.m_bitmap = nullptr;
    canvas.m_previous = nullptr;
    canvas.m_image = nullptr;
}
