#pragma once
// A printable report handed to printing and to the print preview, and the print settings that
// the printer dialog reads and writes.

#include <windows.h>

class LPageCanvas;

struct PrintSettings {
    DWORD dialogFlags;
    float printableWidthMm;
    float printableHeightMm;
    bool printableSizeKnown;
    float physicalWidthMm;
    float physicalHeightMm;
    bool physicalSizeKnown;
    float unprintableXMm;
    float unprintableYMm;
    int landscape;   // 0 portrait, 1 landscape
    int paperFormat; // a row of the paper-size table (5 A4, 18 Letter, 19 Legal ...)
    int copies;
    int firstPage;
    int lastPage;
    int colourMode; // 0 the printer's setting, 1 monochrome, 2 colour
};

// The defaults: PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE, sizes 1 mm and unknown, portrait,
// A4, one copy, pages 1 to 65535, the printer's colour setting.
void InitPrintSettings(PrintSettings& settings);

class LPrintJob {
public:
    virtual ~LPrintJob() = default;
    // Draws the whole report, every page started and ended on the canvas.
    virtual void Render(LPageCanvas& canvas) = 0;
    // False cancels printing.
    virtual bool Prepare(HWND owner, PrintSettings& settings) = 0;
};
