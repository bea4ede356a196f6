// Images of the PDF writer: bitmaps as JPEG, and text outside WinAnsi as a masked picture.

#include "quarn/pdf/LPdfWriter.h"

#include "quarn/image/DibSection.h"
#include "quarn/image/ImageCodec.h"
#include "quarn/image/ImageStreams.h"
#include "quarn/pdf/JpegFrame.h"
#include "quarn/pdf/PdfFormat.h"
#include "quarn/threads/LJobContext.h"

#include <cmath>
#include <cstdio>

void LPdfWriter::NextImageName(char* name) {
    LByteBuffer text;
    PdfAppendFormat(text, "/IMG_%.6d", m_imageCounter++);
    text.Terminate();
    memcpy(name, text.Text(), text.Length() + 1);
}

void LPdfWriter::DrawTextImage(const wchar_t* text, size_t length, double x, double baseline,
                               int align, int) {
    if (!CanDraw() || length == 0)
        return;
    int width = int(std::ceil(m_renderer.Width(text, length)));
    int height = int(std::ceil(m_renderer.WrappedHeight(text, length, width)));
    LImage blackOnWhite, coloured;
    if (width <= 0 || height <= 0 ||
        !m_renderer.Render(text, length, width, height, align, blackOnWhite, coloured))
        return;
    size_t pixels = size_t(width) * height;
    auto* mask = static_cast<uint8_t*>(GuardedAlloc(pixels));
    auto* colour = static_cast<uint8_t*>(GuardedAlloc(pixels * 3));
    if (!mask || !colour) {
        GuardedFree(mask);
        GuardedFree(colour);
        return;
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t* grey = blackOnWhite.PictureRow(y);
        const uint8_t* ink = coloured.PictureRow(y);
        for (int x = 0; x < width; ++x, grey += 3, ink += 3) {
            size_t at = size_t(y) * width + x;
            uint8_t b = grey[0], g = grey[1], r = grey[2];
            bool white = r == 255 && g == 255 && b == 255;
            mask[at] = white ? 0 : uint8_t(255 - int(0.2126 * r + 0.7152 * g + 0.0722 * b));
            colour[3 * at] = ink[2];
            colour[3 * at + 1] = ink[1];
            colour[3 * at + 2] = ink[0];
        }
    }
    char maskName[16], imageName[16];
    NextImageName(maskName);
    LByteBuffer dictionary;
    PdfAppendFormat(dictionary,
                    "<</Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceGray "
                    "/BitsPerComponent 8 /Length %d %s>>",
                    width, height, int(pixels), "");
    int maskObject = WriteStreamObject(dictionary, mask, pixels);
    NextImageName(imageName);
    dictionary.Clear();
    PdfAppendFormat(dictionary,
                    "<</Type /XObject /Subtype /Image /Width %d /Height %d /SMask %d 0 R "
                    "/ColorSpace /DeviceRGB /BitsPerComponent 8 /Length %d %s>>",
                    width, height, maskObject, int(pixels * 3), "");
    int imageObject = WriteStreamObject(dictionary, colour, pixels * 3);
    GuardedFree(mask);
    GuardedFree(colour);
    m_images.push_back({LByteBuffer(), maskObject});
    PdfAppendText(m_images.back().name, maskName);
    m_images.push_back({LByteBuffer(), imageObject});
    PdfAppendText(m_images.back().name, imageName);
    AddResource(m_pageXObjects, imageName, imageObject, false);
    m_colourImages = true;

    LByteBuffer content;
    PdfAppendFormat(content, "q\r\n1 0 0 %d %d %d cm\r\n%lf 0 0 %lf 0 0 cm\r\n%s Do\r\nQ\r\n", 1,
                    int(std::round(x)), int(std::round(m_pageHeight - baseline)), width / 3.0,
                    height / 3.0, imageName);
    AppendContent(content);
}

void LPdfWriter::DrawBitmap(HBITMAP bitmap, int x, int y, int width, int height) {
    FlushPath();
    if (!CanDraw())
        return;
    LImage image;
    if (!BitmapToImage(bitmap, image))
        return;
    LMemoryWriteStream* jpeg = new LMemoryWriteStream;
    LStreamRef<LMemoryWriteStream> hold(jpeg);
    LPlainJobContext job;
    JpegEncodeRequest request{&image, jpeg, m_jpegQuality > 100 ? 100 : m_jpegQuality};
    if (EncodeJpeg(&job, request) != kImageDone)
        return;
    JpegFrame frame;
    if (!ScanJpegFrame(jpeg->Data(), jpeg->Length(), frame))
        return;
    if (width <= 0 || height <= 0) {
        width = image.Width();
        height = image.Height();
    }
    char name[16];
    NextImageName(name);
    LByteBuffer dictionary;
    PdfAppendFormat(dictionary,
                    "<</Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace %s "
                    "/BitsPerComponent 8 /Length %u /Filter /DCTDecode>>",
                    frame.width, frame.height, frame.components == 1 ? "/DeviceGray" : "/DeviceRGB",
                    unsigned(jpeg->Length()));
    int object = WriteStreamObject(dictionary, jpeg->Data(), jpeg->Length());
    m_images.push_back({LByteBuffer(), object});
    PdfAppendText(m_images.back().name, name);
    if (frame.components == 1)
        m_greyImages = true;
    else
        m_colourImages = true;
    AddResource(m_pageXObjects, name, object, false);
    LByteBuffer content;
    PdfAppendFormat(content, "q\r\n1 0 0 1 %d %d cm\r\n%d 0 0 %d 0 0 cm\r\n%s Do\r\nQ\r\n", x,
                    m_pageHeight - y - height, width, height, name);
    AppendContent(content);
}
