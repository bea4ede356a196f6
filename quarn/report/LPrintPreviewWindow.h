#pragma once
// The print preview: the report's pages one at a time in a frame of their own, with
// Print, Previous, Next and Close on the toolbar and in the menu, Page Up and Page Down to
// turn pages and Escape to close.

#include "quarn/report/LModelessFrame.h"
#include "quarn/report/LPrintPreviewPane.h"
#include "quarn/threads/LOneShotTimer.h"

// Commands of the preview.
enum : int { kPreviewPrint = 1001, kPreviewNext = 1002, kPreviewPrevious = 1003 };

// Stops the preview when its pages cannot be made or shown.
extern const wchar_t kPreviewMemoryText[];

class LPrintPreviewWindow : public LModelessFrame, public LTimerHandler {
public:
    LPrintPreviewWindow(LPrintJob& job, int paperCode, LFrameParts& parts);

    void OnInitDialog() override;
    void OnDestroy() override;
    void OnHelp() override;
    void UpdateControls() override;
    void OnCommand(WPARAM wParam, UINT notification) override;

    // Resize listener: toolbar, status bar and pane.
    void OnSize(int width, int height) override { OnFrameSize(width, height); }
    void OnFrameSize(int width, int height);
    // Key listener: the preview's accelerators, and Escape closes.
    bool OnKeyDown(UINT key) override;
    // The one-shot timer that shows the first page once the window is up.
    void OnTimer(UINT_PTR id) override;

    // Shows the page at the current index (none when out of range) with "Page %d of %lu".
    void ShowCurrentPage();
    // Prints the report anew through the printer dialog (the preview's bitmaps are not used).
    void PrintReport();

    int CurrentPage() const { return m_index; }
    unsigned long PageCount() const { return m_pane.Pages().count; }
    const LPrintPreviewPane& Pane() const { return m_pane; }

private:
    // Says why the preview cannot go on and closes it.
    void StopWithMessage();

    LPrintJob& m_job;
    int m_paperCode;
    int m_index = 0;
    bool m_renderFailed = false;
    LPrintPreviewPane m_pane;
};
