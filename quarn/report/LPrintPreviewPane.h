#pragma once
// The scrolling page view of the print preview: the page shown 1:1 at the screen resolution of
// its paper, centred on grey when the pane is wider, from its left edge with a scroll bar when
// it is narrower.

#include "quarn/report/LPrintJob.h"
#include "quarn/report/PreviewPages.h"
#include "quarn/ui/controls/LScrollView.h"

constexpr int kPreviewPaneId = 101;

class LPrintPreviewPane : public LScrollView {
public:
    LPrintPreviewPane(LPrintJob& job, int paperCode) : m_job(job), m_paperCode(paperCode) {}
    // The pages are the pane's.
    ~LPrintPreviewPane() override;

    // Renders the whole report into the page list (recorded pages, no bitmaps yet). False
    // when a page could not be recorded.
    bool RenderPages();
    // Shows the page (null: none, a grey pane) from its top, making its bitmap and freeing the
    // one shown before. False when the bitmap could not be made; then no page is shown.
    bool ShowPage(LPreviewPage* page);

    void OnLButtonDown(int x, int y) override;
    void DrawContent(const LCanvas& canvas, int* height, int* width, bool measureOnly) override;

    LPreviewPageList& Pages() { return m_pages; }
    const LPreviewPageList& Pages() const { return m_pages; }
    LPreviewPage* ShownPage() const { return m_page; }
    int PaperCode() const { return m_paperCode; }

private:
    LPrintJob& m_job;
    int m_paperCode;
    LPreviewPageList m_pages;
    LPreviewPage* m_page = nullptr;
};
