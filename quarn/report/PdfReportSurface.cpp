#include "quarn/report/PdfReportSurface.h"

#include "quarn/pdf/LPdfWriter.h"

PdfReportSurface::PdfReportSurface(LPdfWriter& writer) : m_writer(writer) {
    // The writer reads the character height as the size in points.
    for (int i = 0; i < kReportFontCount; ++i)
        m_fonts[i].Reset(CreateReportFont(ReportFont(i), kReportFontSpecs[i].points));
    UseFont(kReportTableRegular);
}

int PdfReportSurface::PageWidth() const {
    return m_writer.PageWidth();
}

int PdfReportSurface::PageHeight() const {
    return m_writer.PageHeight();
}

int PdfReportSurface::LengthX(double inches) const {
    return int(inches * m_writer.Dpi() + 0.5);
}

int PdfReportSurface::LengthY(double inches) const {
    return LengthX(inches);
}

void PdfReportSurface::UseFont(ReportFont font) {
    m_font = font;
    // Tables choose their font on every row; the writer only needs to hear of a change.
    if (font == m_fontOnPage)
        return;
    m_fontOnPage = font;
    m_writer.SetFont(m_fonts[font].Handle());
    if (!m_lineHeights[font])
        m_lineHeights[font] = m_writer.GetTextHeight(L"0", m_writer.PageWidth());
}

const wchar_t* PdfReportSurface::Piece(const wchar_t* text, size_t length) {
    m_piece.Assign(text, length);
    return m_piece.Text();
}

int PdfReportSurface::TextWidth(const wchar_t* text, size_t length) {
    return length ? m_writer.GetTextWidth(Piece(text, length)) : 0;
}

int PdfReportSurface::LineHeight() {
    return m_lineHeights[m_font];
}

size_t PdfReportSurface::FitLine(const wchar_t* text, size_t length, int width) {
    size_t shown = 0;
    return m_writer.BreakLine(text, length, width, false, &shown);
}

void PdfReportSurface::DrawTextLine(const wchar_t* text, size_t length, int x, int y) {
    m_writer.DrawText(Piece(text, length), x, y);
}

void PdfReportSurface::DrawRule(int x1, int y1, int x2, int y2) {
    m_writer.DrawLine(x1, y1, x2, y2);
}

void PdfReportSurface::DrawPicture(HBITMAP bitmap, int x, int y, int width, int height) {
    m_writer.DrawBitmap(bitmap, x, y, width, height);
}

void PdfReportSurface::BeginPage() {
    m_writer.StartPage();
    // A new page starts without a font of its own.
    m_fontOnPage = kReportFontCount;
    UseFont(m_font);
}

void PdfReportSurface::FinishPage() {
    m_writer.EndPage();
}

bool PdfReportSurface::Failed() const {
    return !m_writer.IsGood();
}
