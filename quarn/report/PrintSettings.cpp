#include "quarn/report/LPrintJob.h"

#include <commdlg.h>

void InitPrintSettings(PrintSettings& settings) {
    settings.dialogFlags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE;
    settings.printableWidthMm = 1.0f;
    settings.printableHeightMm = 1.0f;
    settings.printableSizeKnown = false;
    settings.physicalWidthMm = 1.0f;
    settings.physicalHeightMm = 1.0f;
    settings.physicalSizeKnown = false;
    settings.unprintableXMm = 0.0f;
    settings.unprintableYMm = 0.0f;
    settings.landscape = 0;
    settings.paperFormat = 5;
    settings.copies = 1;
    settings.firstPage = 1;
    settings.lastPage = 65535;
    settings.colourMode = 0;
}
