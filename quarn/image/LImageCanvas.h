#pragma once
// GDI drawing on an image: a memory DC with a bitmap holding the image's pixels; the drawing
// goes back into the image when the canvas is closed.

#include "quarn/image/LImage.h"

#include <windows.h>

class LImageCanvas {
public:
    LImageCanvas() = default;
    LImageCanvas(const LImageCanvas&) = delete;
    LImageCanvas& operator=(const LImageCanvas&) = delete;
    virtual ~LImageCanvas();

    // Scaled drawing, as on a control: modes 1 and 3 compose with the scaling in force.
    virtual void ScaleMapping(double scaleX, double scaleY, double* previousX, double* previousY,
                              int mode);
    virtual void SetMappingExtent(int extentX, int extentY, double* previousX, double* previousY,
                                  int mode);
    virtual void GetMappingRatio(double* ratioX, double* ratioY);

    HDC Dc() const { return m_dc; }
    LImage* Image() const { return m_image; }

private:
    friend bool OpenImageCanvas(LImage& image, LImageCanvas& canvas);
    friend void CloseImageCanvas(LImageCanvas& canvas);

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    LImage* m_image = nullptr;
};

// Formats 0 to 3 only. The canvas draws with a transparent background mode.
bool OpenImageCanvas(LImage& image, LImageCanvas& canvas);
// Copies the drawing back into the image and frees the GDI objects.
void CloseImageCanvas(LImageCanvas& canvas);

// The 108-byte header describing an image's pixels to SetDIBits and GetDIBits; false for
// formats other than 0 to 3.
bool MakeImageDibHeader(const LImage& image, BITMAPV4HEADER& header);
