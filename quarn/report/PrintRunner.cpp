#include "quarn/report/PrintRunner.h"

#include "quarn/report/LPageCanvas.h"
#include "quarn/report/PrinterDialog.h"

#include <commdlg.h>

const wchar_t kPrintDocumentName[] = L"Corvane Customer Database Printing";

bool PrintReport(HWND owner, LPrintJob& job) {
    PrintSettings settings;
    InitPrintSettings(settings);
    return RunPrintJob(job, settings, owner);
}

bool PrintJobToDc(HDC dc, LPrintJob& job, DWORD* error) {
    *error = 0;
    DOCINFOW document = {};
    document.cbSize = sizeof(document);
    document.lpszDocName = kPrintDocumentName;
    document.fwType = DI_ROPS_READ_DESTINATION;
    int started = StartDocW(dc, &document);
    if (started <= 0) {
        *error = GetLastError();
        return started == SP_USERABORT || started == SP_APPABORT;
    }
    LPrinterCanvas canvas(dc, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    job.Render(canvas);
    if (canvas.Failed()) {
        *error = canvas.ErrorCode();
        AbortDoc(dc);
        return false;
    }
    if (EndDoc(dc) <= 0) {
        *error = GetLastError() ? GetLastError() : ERROR_GEN_FAILURE;
        return false;
    }
    return true;
}

bool RunPrintJob(LPrintJob& job, PrintSettings& settings, HWND owner) {
    // The report has no way to print a page range, so the dialog offers none.
    PRINTDLGW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.Flags = settings.dialogFlags | PD_NOPAGENUMS;
    dialog.nCopies = 1;
    dialog.nMinPage = dialog.nFromPage = WORD(settings.firstPage);
    dialog.nMaxPage = dialog.nToPage = WORD(settings.lastPage);
    bool printed = false;
    if (ShowPrinterDialog(owner, dialog, settings) && job.Prepare(owner, settings)) {
        DWORD error = 0;
        printed = PrintJobToDc(dialog.hDC, job, &error);
        if (!printed && error != 0 && error != ERROR_CANCELLED)
            ShowPrintingError(owner, error);
    }
    if (dialog.hDC)
        DeleteDC(dialog.hDC);
    if (dialog.hDevMode)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        GlobalFree(dialog.hDevNames);
    return printed;
}
