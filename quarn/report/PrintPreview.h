#pragma once
// The print preview of a report (LPrintPreviewWindow), as the report commands call it.

#include "quarn/report/LPrintJob.h"

struct LFrameParts;

extern const wchar_t kFeatureNotAvailableText[]; // "This feature is not available in this build."

// Shows the job's pages on the paper of the PDF writer's page-type code modally over the
// owner and returns when the preview is closed; its pages are freed by then.
void ShowPrintPreview(HWND owner, LPrintJob& job, int paperCode);

// The parts that answer the preview's Help and Suite commands (the main window's); null puts
// back parts that say the features are not available in this build.
void SetPrintPreviewFrameParts(LFrameParts* parts);
// The parts the next preview answers those commands with.
LFrameParts& PrintPreviewFrameParts();
