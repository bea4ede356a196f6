#pragma once
// The program's layer over GDI+: start-up, the encoders it offers and a wrapper of its images.
// GDI+ starts before the program's main code and stops at exit.

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

struct GdiplusEncoders {
    CLSID jpeg = {}; // zero when GDI+ has no such encoder
    CLSID gif = {};
    CLSID tiff = {};
    CLSID png = {};
    ULONG_PTR token = 0;
};

// Starts GDI+ (version 1, default options) and finds the encoders; true when started.
bool StartGdiplus();
void StopGdiplus();
const GdiplusEncoders& GetGdiplusEncoders();
bool HasEncoder(const CLSID& clsid);

class LGdiplusImage {
public:
    LGdiplusImage() = default;
    LGdiplusImage(const LGdiplusImage&) = delete;
    LGdiplusImage& operator=(const LGdiplusImage&) = delete;
    virtual ~LGdiplusImage();
    // A copy of the image, or null.
    virtual LGdiplusImage* Clone();

    bool FromStream(IStream* stream);
    // The pixels are used in place and must outlive the image.
    bool FromPixels(int width, int height, int stride, Gdiplus::PixelFormat format, BYTE* scan0);

    UINT Width();
    UINT Height();
    float ResolutionX();
    float ResolutionY();
    UINT PropertyItemSize(PROPID id);

    Gdiplus::GpImage* Handle() const { return m_image; }
    Gdiplus::GpBitmap* Bitmap() const { return reinterpret_cast<Gdiplus::GpBitmap*>(m_image); }
    // Keeps a failing status; answers whether the call succeeded.
    bool Check(Gdiplus::GpStatus status);
    Gdiplus::GpStatus LastStatus() const { return m_status; }

private:
    void Dispose();

    Gdiplus::GpImage* m_image = nullptr;
    Gdiplus::GpStatus m_status = Gdiplus::Ok;
};
