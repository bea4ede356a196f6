#pragma once
// The printer dialog with the report's print settings, the paper-code maps between the
// printer's DEVMODE codes and the paper-size table, and the printing error message.

#include "quarn/report/LPrintJob.h"

#include <commdlg.h>

// DEVMODE paper code -> paper-size table id; unknown codes give 24.
int PaperFormatFromDevModePaper(int devModePaper);
// Paper-size table id -> DEVMODE paper code; ids without a code give DMPAPER_USER (256).
int DevModePaperFromPaperFormat(int paperFormat);

// The paper-size table id of the PDF writer's page-type code of a report: 1 Letter (18),
// 2 Legal (19), anything else A4 (5).
int PaperFormatFromPaperCode(int paperCode);

// Fills the dialog's printer defaults from the settings, shows the dialog, reads the choice
// back into the settings and creates a DC of the chosen printer into dialog.hDC. False when
// cancelled (silently) or when it failed (after a "Printing Error" message). The caller frees
// hDevMode and hDevNames in every case, and deletes the DC.
bool ShowPrinterDialog(HWND owner, PRINTDLGW& dialog, PrintSettings& settings);

// The system's text for the error code in a message box titled "Printing Error"; nothing when
// the system has no text for it.
void ShowPrintingError(HWND owner, DWORD error);
// The fixed text for a failure of the printer dialog itself (the system has no text for the
// dialog's own error codes), with the code in it.
void ShowPrinterDialogError(HWND owner, DWORD dialogError);

// The printer dialog and the message boxes of printing, replaceable by tests.
class LPrintUi {
public:
    virtual ~LPrintUi() = default;
    virtual BOOL PrintDialog(PRINTDLGW& dialog) { return PrintDlgW(&dialog); }
    virtual DWORD DialogError() { return CommDlgExtendedError(); }
    virtual void ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption,
                             UINT icon = MB_ICONERROR) {
        MessageBoxW(owner, text, caption, MB_OK | icon);
    }
};
// Null puts back the real one.
void SetPrintUi(LPrintUi* ui);
LPrintUi& PrintUi();
