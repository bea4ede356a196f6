#pragma once
// A report drawn into a PDF file through the PDF writer, in points (72 to the inch).

#include "quarn/base/LString.h"
#include "quarn/report/ReportSurface.h"
#include "quarn/ui/GdiHolders.h"

class LPdfWriter;

class PdfReportSurface : public ReportSurface {
public:
    explicit PdfReportSurface(LPdfWriter& writer);

    int PageWidth() const override;
    int PageHeight() const override;
    // trunc(v x 72 + 0.5).
    int LengthX(double inches) const override;
    int LengthY(double inches) const override;

    void UseFont(ReportFont font) override;
    int TextWidth(const wchar_t* text, size_t length) override;
    int LineHeight() override;
    size_t FitLine(const wchar_t* text, size_t length, int width) override;
    void DrawTextLine(const wchar_t* text, size_t length, int x, int y) override;
    void DrawRule(int x1, int y1, int x2, int y2) override;
    void DrawPicture(HBITMAP bitmap, int x, int y, int width, int height) override;
    void BeginPage() override;
    void FinishPage() override;
    bool Failed() const override;

private:
    const wchar_t* Piece(const wchar_t* text, size_t length);

    LPdfWriter& m_writer;
    LFont m_fonts[kReportFontCount];
    int m_lineHeights[kReportFontCount] = {};
    // The font last handed to the writer on this page (kReportFontCount: none yet).
    ReportFont m_fontOnPage = kReportFontCount;
    LString m_piece;
};
