#pragma once
// The print preview of a report, shown by the preview window once one is attached. Without
// one the command says that the feature is not available.

#include "quarn/report/LPrintJob.h"

class LPrintPreviewer {
public:
    virtual ~LPrintPreviewer() = default;
    // Shows the job's pages on the paper of the PDF writer's page-type code, modally.
    virtual void ShowPrintPreview(HWND owner, LPrintJob& job, int paperCode) = 0;
};
// Null detaches it.
void SetPrintPreviewer(LPrintPreviewer* previewer);

extern const wchar_t kFeatureNotAvailableText[]; // "This feature is not available in this build."

// The attached preview; without one the message above, and nothing else.
void ShowPrintPreview(HWND owner, LPrintJob& job, int paperCode);
