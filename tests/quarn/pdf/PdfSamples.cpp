#include "PdfSamples.h"

#include "quarn/pdf/LPdfWriter.h"

#include <cstdint>

const wchar_t kCafeText[] = L"Caf\u00E9 (GmbH) \\ \u20AC";

TestFont::TestFont(const wchar_t* face, int height, bool bold, bool italic, bool underline) {
    m_font = CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, underline, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH, face);
}

HBITMAP MakeTestBitmap(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* rows = static_cast<uint8_t*>(bits);
    int stride = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = rows + y * stride + x * 3;
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            p[2] = 200;
        }
    return bitmap;
}

bool WriteSampleDocument(const std::wstring& path, int pageTypeCode) {
    LPdfDocument pdf(path.c_str(), pageTypeCode);
    TestFont body(L"Arial", 10), bold(L"Arial", 14, true);
    HBITMAP logo = MakeTestBitmap(40, 30);
    pdf.StartPage();
    pdf.SetFont(bold.Handle());
    pdf.DrawText(L"Account list", 72, 72);
    pdf.SetFont(body.Handle());
    pdf.DrawText(kCafeText, 72, 100);
    pdf.DrawTextRight(L"1.5", 300, 100, 100);
    pdf.DrawTextCentred(L"Centre", 72, 120, 300);
    pdf.DrawLine(72, 130, 400, 130);
    pdf.DrawLine(72, 131, 400, 131);
    pdf.DrawTextInBox(L"A longer note that wraps inside its box over several lines", 72, 140, 120,
                      60);
    pdf.DrawBitmap(logo, 400, 60, 100, 50);
    pdf.EndPage();
    pdf.StartPage();
    pdf.SetFont(body.Handle());
    pdf.DrawText(L"Second page", 72, 72);
    pdf.EndPage();
    DeleteObject(logo);
    return pdf.Finish();
}
