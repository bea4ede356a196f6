#pragma once
// Sheet callbacks: every property sheet and wizard uses the 8-point "MS Shell Dlg 2" font.

#include <windows.h>

#include <cstddef>

// Sets DS_SETFONT and writes 8 pt "MS Shell Dlg 2" after the title of a DLGTEMPLATE or
// DLGTEMPLATEEX held in a block of blockSize bytes, moving the items so that they stay 4-byte
// aligned. False, with nothing changed, when the template does not parse within the block or
// the rewritten one would not fit.
bool RewriteDialogTemplateFont(void* dialogTemplate, size_t blockSize);

// PFNPROPSHEETCALLBACK: at PSCB_PRECREATE rewrites the sheet's template when it lies in a
// memory block whose size can be checked (GlobalHandle, GlobalSize); otherwise the sheet and
// its controls get the font once the sheet exists (PSCB_INITIALIZED).
int CALLBACK PropertySheetCallback(HWND sheet, UINT message, LPARAM lParam);
// The same, and on Windows Vista or later the sheet gets the context-help button.
int CALLBACK ContextHelpSheetCallback(HWND sheet, UINT message, LPARAM lParam);

// The font the callbacks set when they could not rewrite the template (process-wide).
HFONT SheetFallbackFont();
