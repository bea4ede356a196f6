#include "quarn/report/LPrintPreviewPane.h"

#include <algorithm>

LPrintPreviewPane::~LPrintPreviewPane() {
    m_page = nullptr;
    FreePreviewPages(m_pages);
}

bool LPrintPreviewPane::RenderPages() {
    m_page = nullptr;
    FreePreviewPages(m_pages);
    LPreviewPageSink sink(m_window, m_paperCode, m_pages);
    m_job.Render(sink);
    return !sink.Failed();
}

bool LPrintPreviewPane::ShowPage(LPreviewPage* page) {
    if (page && page == m_page && page->bitmap)
        return true;
    if (m_page)
        FreePreviewPageBitmap(*m_page);
    m_page = nullptr;
    m_vPos = m_drawnVPos = 0;
    if (!page)
        return true;
    HDC screen = GetDC(m_window);
    bool made = MakePreviewPageBitmap(*page, screen);
    ReleaseDC(m_window, screen);
    if (made)
        m_page = page;
    return made;
}

void LPrintPreviewPane::OnLButtonDown(int, int) {
    SetFocus(m_window);
}

void LPrintPreviewPane::DrawContent(const LCanvas& canvas, int* height, int* width,
                                    bool measureOnly) {
    int paneWidth = Width(), paneHeight = Height();
    int pageWidth = m_page ? int(m_page->size.cx) : paneWidth;
    int pageHeight = m_page ? int(m_page->size.cy) : paneHeight;
    int x = pageWidth < paneWidth ? (paneWidth - pageWidth) / 2 : 0;
    *width = pageWidth + 2 * x;
    *height = std::max(paneHeight, pageHeight);
    if (measureOnly)
        return;
    RECT whole = {0, 0, paneWidth, paneHeight};
    FillRect(canvas.dc, &whole, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    if (!IsWindowEnabled(m_window) || !m_page || !m_page->memoryDc)
        return;
    int copyWidth = std::min(pageWidth - m_hPos, paneWidth - x);
    int copyHeight = std::min(pageHeight - m_vPos, paneHeight);
    if (copyWidth > 0 && copyHeight > 0)
        StretchBlt(canvas.dc, x, 0, copyWidth, copyHeight, m_page->memoryDc, m_hPos, m_vPos,
                   copyWidth, copyHeight, SRCCOPY);
}
