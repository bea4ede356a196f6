#include "quarn/report/PrintPreview.h"

#include "quarn/report/LPrintPreviewWindow.h"

namespace {

LFrameParts* g_parts = nullptr;

} // namespace

LFrameParts& PrintPreviewFrameParts() {
    static LFrameParts unattached;
    return g_parts ? *g_parts : unattached;
}

const wchar_t kFeatureNotAvailableText[] = L"This feature is not available in this build.";

void SetPrintPreviewFrameParts(LFrameParts* parts) {
    g_parts = parts;
}

void ShowPrintPreview(HWND owner, LPrintJob& job, int paperCode) {
    LPrintPreviewWindow preview(job, paperCode, PrintPreviewFrameParts());
    LModelessFrame::RunModal(&preview, owner);
}
