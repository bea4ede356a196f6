#include "quarn/report/PrinterDialog.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/base/TextConvert.h"

#include <cmath>

namespace {

const wchar_t kPrintingErrorCaption[] = L"Printing Error";

struct PaperPair {
    int format;
    int devMode;
};

// Paper-size table ids and the DEVMODE codes of the same papers.
const PaperPair kToDevMode[] = {
    {3, 66},  {4, 8},  {5, 9},  {6, 11}, {7, 70}, {13, 12},
    {14, 13}, {17, 6}, {18, 1}, {19, 5}, {20, 4}, {21, 3},
};
const PaperPair kFromDevMode[] = {
    {18, 1}, {21, 3}, {20, 4},  {19, 5},  {17, 6}, {4, 8},
    {5, 9},  {6, 11}, {13, 12}, {14, 13}, {3, 66}, {7, 70},
};

LPrintUi g_realUi;
LPrintUi* g_ui = &g_realUi;

float PixelsToMm(int pixels, int perInch) {
    return perInch > 0 ? float(double(pixels) / perInch * 25.4) : 0.0f;
}

short TenthsOfMm(float mm) {
    return short(std::lround(mm * 10.0));
}

// The caller's wishes go into the default printer's DEVMODE before the dialog shows it.
bool ApplySettingsToDevMode(HWND owner, HGLOBAL devModeMemory, const PrintSettings& settings) {
    auto* devMode = static_cast<DEVMODEW*>(GlobalLock(devModeMemory));
    if (!devMode) {
        ShowPrintingError(owner, GetLastError());
        return false;
    }
    devMode->dmSpecVersion = 0x401;
    devMode->dmOrientation = settings.landscape == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    devMode->dmPaperSize = short(DevModePaperFromPaperFormat(settings.paperFormat));
    devMode->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
    if (devMode->dmPaperSize == DMPAPER_USER) {
        devMode->dmPaperWidth = TenthsOfMm(settings.printableWidthMm);
        devMode->dmPaperLength = TenthsOfMm(settings.printableHeightMm);
        devMode->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    }
    if (settings.colourMode == 1 || settings.colourMode == 2) {
        devMode->dmColor = settings.colourMode == 1 ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR;
        devMode->dmFields |= DM_COLOR;
    }
    GlobalUnlock(devModeMemory);
    return true;
}

void ReadChoice(const PRINTDLGW& dialog, PrintSettings& settings, wchar_t* printer) {
    if (auto* devMode = static_cast<DEVMODEW*>(GlobalLock(dialog.hDevMode))) {
        settings.landscape = devMode->dmOrientation != DMORIENT_PORTRAIT ? 1 : 0;
        settings.paperFormat = PaperFormatFromDevModePaper(devMode->dmPaperSize);
        settings.copies = devMode->dmCopies;
        GlobalUnlock(dialog.hDevMode);
    }
    settings.firstPage = dialog.nFromPage;
    settings.lastPage = dialog.nToPage;
    printer[0] = 0;
    if (auto* names = static_cast<DEVNAMES*>(GlobalLock(dialog.hDevNames))) {
        CopyStringW(reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset, printer,
                    MAX_PATH);
        GlobalUnlock(dialog.hDevNames);
    }
}

// Opens the printer to make sure it is there, then makes its DC; 0 or the error code.
DWORD CreatePrinterDc(PRINTDLGW& dialog, const wchar_t* printer) {
    auto* devMode = static_cast<DEVMODEW*>(GlobalLock(dialog.hDevMode));
    PRINTER_DEFAULTSW defaults = {nullptr, devMode, PRINTER_ACCESS_USE};
    HANDLE handle = nullptr;
    DWORD error = 0;
    if (!OpenPrinterW(const_cast<wchar_t*>(printer), &handle, &defaults)) {
        error = GetLastError();
    } else {
        ClosePrinter(handle);
        if (dialog.hDC)
            DeleteDC(dialog.hDC);
        dialog.hDC = CreateDCW(L"WINSPOOL", printer, nullptr, devMode);
        if (!dialog.hDC)
            error = GetLastError() ? GetLastError() : ERROR_INVALID_PRINTER_NAME;
    }
    if (devMode)
        GlobalUnlock(dialog.hDevMode);
    return error;
}

void StorePageGeometry(HDC dc, PrintSettings& settings) {
    int perInchX = GetDeviceCaps(dc, LOGPIXELSX), perInchY = GetDeviceCaps(dc, LOGPIXELSY);
    settings.printableWidthMm = PixelsToMm(GetDeviceCaps(dc, HORZRES), perInchX);
    settings.printableHeightMm = PixelsToMm(GetDeviceCaps(dc, VERTRES), perInchY);
    settings.printableSizeKnown = true;
    settings.physicalWidthMm = PixelsToMm(GetDeviceCaps(dc, PHYSICALWIDTH), perInchX);
    settings.physicalHeightMm = PixelsToMm(GetDeviceCaps(dc, PHYSICALHEIGHT), perInchY);
    settings.physicalSizeKnown = true;
    settings.unprintableXMm = PixelsToMm(GetDeviceCaps(dc, PHYSICALOFFSETX), perInchX);
    settings.unprintableYMm = PixelsToMm(GetDeviceCaps(dc, PHYSICALOFFSETY), perInchY);
}

} // namespace

void SetPrintUi(LPrintUi* ui) {
    g_ui = ui ? ui : &g_realUi;
}

LPrintUi& PrintUi() {
    return *g_ui;
}

int PaperFormatFromDevModePaper(int devModePaper) {
    for (const PaperPair& pair : kFromDevMode)
        if (pair.devMode == devModePaper)
            return pair.format;
    return 24;
}

int DevModePaperFromPaperFormat(int paperFormat) {
    for (const PaperPair& pair : kToDevMode)
        if (pair.format == paperFormat)
            return pair.devMode;
    return DMPAPER_USER;
}

int PaperFormatFromPaperCode(int paperCode) {
    return paperCode == 1 ? 18 : paperCode == 2 ? 19 : 5;
}

void ShowPrintingError(HWND owner, DWORD error) {
    wchar_t* text = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                             reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (n && text)
        PrintUi().ShowMessage(owner, text, kPrintingErrorCaption);
    if (text)
        LocalFree(text);
}

void ShowPrinterDialogError(HWND owner, DWORD dialogError) {
    wchar_t text[260];
    FormatEscaped(text, 260,
                  L"The printer could not be set up. Please check that a printer is installed "
                  L"and available (printer dialog error 0x%04X).",
                  unsigned(dialogError));
    PrintUi().ShowMessage(owner, text, kPrintingErrorCaption);
}

bool ShowPrinterDialog(HWND owner, PRINTDLGW& dialog, PrintSettings& settings) {
    LPrintUi& ui = PrintUi();
    DWORD flags = dialog.Flags;
    dialog.Flags = PD_RETURNDEFAULT;
    BOOL haveDefaults = ui.PrintDialog(dialog);
    dialog.Flags = flags;
    if (haveDefaults && dialog.hDevMode &&
        !ApplySettingsToDevMode(owner, dialog.hDevMode, settings))
        return false;
    if (!ui.PrintDialog(dialog)) {
        DWORD error = ui.DialogError();
        if (error)
            ShowPrinterDialogError(owner, error);
        return false;
    }
    wchar_t printer[MAX_PATH];
    ReadChoice(dialog, settings, printer);
    DWORD error = CreatePrinterDc(dialog, printer);
    if (error) {
        ShowPrintingError(owner, error);
        return false;
    }
    StorePageGeometry(dialog.hDC, settings);
    return true;
}
