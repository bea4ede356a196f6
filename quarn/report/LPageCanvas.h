#pragma once
// A report page on a Windows device context, in device pixels: the printer's pages
// (LPrinterCanvas) and the print preview's page bitmaps. Fonts are Helvetica at the DC's
// vertical resolution; lengths in inches are truncated to whole pixels.

#include "quarn/report/ReportSurface.h"
#include "quarn/ui/GdiHolders.h"

// A font selected into the canvas's DC and what it replaced there.
struct LPageFontHolder {
    HFONT font = nullptr;
    HGDIOBJ previous = nullptr;
};

class LPageCanvas : public ReportSurface {
public:
    // The DC stays the caller's; width and height are the page's in pixels.
    LPageCanvas(HDC dc, int width, int height);
    ~LPageCanvas() override;

    // Scaled drawing (as the custom controls'): one logical unit is 1/scale of a pixel; the
    // previous window / viewport ratios come back. Bit 0 of mode composes with the scale in
    // force.
    virtual void ScaleMapping(double scaleX, double scaleY, double* previousX, double* previousY,
                              int mode);
    virtual void SetMappingExtent(int extentX, int extentY, double* previousX, double* previousY,
                                  int mode);
    virtual void GetMappingRatio(double* ratioX, double* ratioY);
    // Starts a page (StartPage of a printer DC; a new bitmap of the preview); false on failure.
    virtual bool StartPage() = 0;
    // Ends a page (EndPage of a printer DC); false on failure.
    virtual bool EndPage();

    HDC Dc() const { return m_dc; }
    void SetDc(HDC dc) { m_dc = dc; }
    void SetPageSize(int width, int height) {
        m_width = width;
        m_height = height;
    }
    // The system error code of the first failed page, 0 while none failed.
    DWORD ErrorCode() const { return m_error; }

    void SelectFont(LPageFontHolder& holder);
    void UnselectFont(LPageFontHolder& holder);
    void DrawText(const wchar_t* text, int x, int y);
    void DrawWrappedText(const wchar_t* text, int x, int y, int width, int height);
    void DrawTextRight(const wchar_t* text, int x, int y, int width);
    void DrawTextCentred(const wchar_t* text, int x, int y, int width);
    // One line, plus the overhang of an italic font.
    int MeasureTextWidth(const wchar_t* text);
    int MeasureWrappedHeight(const wchar_t* text, int width);
    int ScaleToDpiX(double inches) const;
    int ScaleToDpiY(double inches) const;
    int PointsToPixelsY(int points) const;
    int GetPhysicalOffsetX() const;
    int GetPhysicalOffsetY() const;
    void DrawLine(int x1, int y1, int x2, int y2);
    // A DIB section stretched with SRCCOPY, through its colour table when it has one.
    void DrawBitmap(HBITMAP bitmap, int x, int y, int width, int height);

    // The report surface.
    int PageWidth() const override { return m_width; }
    int PageHeight() const override { return m_height; }
    int LengthX(double inches) const override { return ScaleToDpiX(inches); }
    int LengthY(double inches) const override { return ScaleToDpiY(inches); }
    int UnprintableX() const override { return GetPhysicalOffsetX(); }
    int UnprintableY() const override { return GetPhysicalOffsetY(); }
    void UseFont(ReportFont font) override;
    int TextWidth(const wchar_t* text, size_t length) override;
    int LineHeight() override;
    size_t FitLine(const wchar_t* text, size_t length, int width) override;
    void DrawTextLine(const wchar_t* text, size_t length, int x, int y) override;
    void DrawRule(int x1, int y1, int x2, int y2) override { DrawLine(x1, y1, x2, y2); }
    void DrawPicture(HBITMAP bitmap, int x, int y, int width, int height) override {
        DrawBitmap(bitmap, x, y, width, height);
    }
    void BeginPage() override;
    void FinishPage() override;
    bool Failed() const override { return m_error != 0; }

protected:
    void Fail(DWORD error);

    HDC m_dc;
    int m_width;
    int m_height;

private:
    void CreateFonts();

    LFont m_fonts[kReportFontCount];
    LPageFontHolder m_selected;
    DWORD m_error = 0;
};

// The pages of a print job: StartPage and EndPage of the printer DC.
class LPrinterCanvas : public LPageCanvas {
public:
    using LPageCanvas::LPageCanvas;
    bool StartPage() override;
};
