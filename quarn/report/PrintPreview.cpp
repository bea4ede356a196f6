#include "quarn/report/PrintPreview.h"

#include "quarn/report/PrinterDialog.h"

namespace {

LPrintPreviewer* g_previewer = nullptr;

} // namespace

const wchar_t kFeatureNotAvailableText[] = L"This feature is not available in this build.";

void SetPrintPreviewer(LPrintPreviewer* previewer) {
    g_previewer = previewer;
}

void ShowPrintPreview(HWND owner, LPrintJob& job, int paperCode) {
    if (g_previewer)
        g_previewer->ShowPrintPreview(owner, job, paperCode);
    else
        PrintUi().ShowMessage(owner, kFeatureNotAvailableText, L"Print Preview",
                              MB_ICONINFORMATION);
}
