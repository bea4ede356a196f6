#include "quarn/image/LGdiplusImage.h"

#include <cstdlib>
#include <cwchar>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

GdiplusEncoders g_encoders;

void FindEncoders() {
    UINT count = 0, size = 0;
    if (GdipGetImageEncodersSize(&count, &size) != Ok || size == 0)
        return;
    auto* codecs = static_cast<ImageCodecInfo*>(malloc(size));
    if (!codecs)
        return;
    if (GdipGetImageEncoders(count, size, codecs) == Ok) {
        for (UINT i = 0; i < count; ++i) {
            const wchar_t* name = codecs[i].FormatDescription;
            if (!name)
                continue;
            if (wcscmp(name, L"JPEG") == 0)
                g_encoders.jpeg = codecs[i].Clsid;
            else if (wcscmp(name, L"GIF") == 0)
                g_encoders.gif = codecs[i].Clsid;
            else if (wcscmp(name, L"TIFF") == 0)
                g_encoders.tiff = codecs[i].Clsid;
            else if (wcscmp(name, L"PNG") == 0)
                g_encoders.png = codecs[i].Clsid;
        }
    }
    free(codecs);
}

// Started with the process, stopped by the matching exit handler.
struct GdiplusLifetime {
    GdiplusLifetime() { StartGdiplus(); }
    ~GdiplusLifetime() { StopGdiplus(); }
} g_lifetime;

} // namespace

bool StartGdiplus() {
    if (g_encoders.token)
        return true;
    GdiplusStartupInput input;
    if (GdiplusStartup(&g_encoders.token, &input, nullptr) != Ok) {
        g_encoders.token = 0;
        return false;
    }
    FindEncoders();
    return true;
}

void StopGdiplus() {
    if (g_encoders.token)
        GdiplusShutdown(g_encoders.token);
    g_encoders = GdiplusEncoders();
}

const GdiplusEncoders& GetGdiplusEncoders() {
    return g_encoders;
}

bool HasEncoder(const CLSID& clsid) {
    static const CLSID kNone = {};
    return !IsEqualCLSID(clsid, kNone);
}

LGdiplusImage::~LGdiplusImage() {
    Dispose();
}

void LGdiplusImage::Dispose() {
    if (m_image)
        GdipDisposeImage(m_image);
    m_image = nullptr;
}

LGdiplusImage* LGdiplusImage::Clone() {
    GpImage* copy = nullptr;
    if (!m_image || !Check(GdipCloneImage(m_image, &copy)))
        return nullptr;
    auto* image = new LGdiplusImage;
    image->m_image = copy;
    return image;
}

bool LGdiplusImage::Check(GpStatus status) {
    if (status != Ok)
        m_status = status;
    return status == Ok;
}

bool LGdiplusImage::FromStream(IStream* stream) {
    Dispose();
    GpBitmap* bitmap = nullptr;
    if (!Check(GdipCreateBitmapFromStream(stream, &bitmap)))
        return false;
    m_image = bitmap;
    return true;
}

bool LGdiplusImage::FromPixels(int width, int height, int stride, PixelFormat format, BYTE* scan0) {
    Dispose();
    GpBitmap* bitmap = nullptr;
    if (!Check(GdipCreateBitmapFromScan0(width, height, stride, format, scan0, &bitmap)))
        return false;
    m_image = bitmap;
    return true;
}

UINT LGdiplusImage::Width() {
    UINT value = 0;
    Check(GdipGetImageWidth(m_image, &value));
    return value;
}

UINT LGdiplusImage::Height() {
    UINT value = 0;
    Check(GdipGetImageHeight(m_image, &value));
    return value;
}

float LGdiplusImage::ResolutionX() {
    REAL value = 0;
    Check(GdipGetImageHorizontalResolution(m_image, &value));
    return value;
}

float LGdiplusImage::ResolutionY() {
    REAL value = 0;
    Check(GdipGetImageVerticalResolution(m_image, &value));
    return value;
}

UINT LGdiplusImage::PropertyItemSize(PROPID id) {
    UINT value = 0;
    Check(GdipGetPropertyItemSize(m_image, id, &value));
    return value;
}
