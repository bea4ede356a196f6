#include "quarn/report/PreviewPages.h"

#include "quarn/pdf/PaperSizes.h"

namespace {

HBITMAP MakeCompatibleBitmap(HDC reference, int width, int height) {
    return CreateCompatibleBitmap(reference, width, height);
}

LPreviewBitmapMaker g_bitmapMaker = MakeCompatibleBitmap;

// The page's size in a metafile's frame unit (0.01 mm) at the DC's own ratio of pixels to
// millimetres, which is what playing the file back maps onto the same pixel size again.
RECT MetafileFrame(HDC reference, SIZE size) {
    int horizontalMm = GetDeviceCaps(reference, HORZSIZE);
    int horizontalPixels = GetDeviceCaps(reference, HORZRES);
    int verticalMm = GetDeviceCaps(reference, VERTSIZE);
    int verticalPixels = GetDeviceCaps(reference, VERTRES);
    RECT frame = {0, 0, 0, 0};
    if (horizontalPixels > 0 && verticalPixels > 0) {
        frame.right = MulDiv(size.cx, horizontalMm * 100, horizontalPixels);
        frame.bottom = MulDiv(size.cy, verticalMm * 100, verticalPixels);
    }
    return frame;
}

} // namespace

void SetPreviewBitmapMaker(LPreviewBitmapMaker maker) {
    g_bitmapMaker = maker ? maker : MakeCompatibleBitmap;
}

void FreePreviewPageBitmap(LPreviewPage& page) {
    if (page.memoryDc) {
        SelectObject(page.memoryDc, page.previousBitmap);
        DeleteDC(page.memoryDc);
    }
    if (page.bitmap)
        DeleteObject(page.bitmap);
    page.memoryDc = nullptr;
    page.bitmap = nullptr;
    page.previousBitmap = nullptr;
}

void FreePreviewPages(LPreviewPageList& pages) {
    for (LPreviewPage* page = pages.head; page;) {
        LPreviewPage* next = page->next;
        FreePreviewPageBitmap(*page);
        delete page;
        page = next;
    }
    pages = LPreviewPageList();
}

LPreviewPage* FindPreviewPage(const LPreviewPageList& pages, int index) {
    if (index < 0)
        return nullptr;
    LPreviewPage* page = pages.head;
    for (int i = 0; page && i < index; ++i)
        page = page->next;
    return page;
}

int CountPreviewPageBitmaps(const LPreviewPageList& pages) {
    int count = 0;
    for (LPreviewPage* page = pages.head; page; page = page->next) {
        if (page->bitmap)
            ++count;
    }
    return count;
}

SIZE ComputePreviewPageSize(HDC dc, int paperCode) {
    double width = 0, height = 0;
    GetPageTypePaperMm(paperCode, &width, &height);
    return {LONG(PaperMmToUnits(width, GetDeviceCaps(dc, LOGPIXELSX))),
            LONG(PaperMmToUnits(height, GetDeviceCaps(dc, LOGPIXELSY)))};
}

bool MakePreviewPageBitmap(LPreviewPage& page, HDC reference) {
    FreePreviewPageBitmap(page);
    HENHMETAFILE drawing = SetEnhMetaFileBits(UINT(page.drawing.size()), page.drawing.data());
    HDC memory = drawing ? CreateCompatibleDC(reference) : nullptr;
    HBITMAP bitmap = memory ? g_bitmapMaker(reference, page.size.cx, page.size.cy) : nullptr;
    if (!bitmap) {
        if (memory)
            DeleteDC(memory);
        if (drawing)
            DeleteEnhMetaFile(drawing);
        return false;
    }
    page.memoryDc = memory;
    page.bitmap = bitmap;
    page.previousBitmap = SelectObject(memory, bitmap);
    SetStretchBltMode(memory, HALFTONE);
    PatBlt(memory, 0, 0, page.size.cx, page.size.cy, WHITENESS);
    RECT whole = {0, 0, page.size.cx, page.size.cy};
    PlayEnhMetaFile(memory, drawing, &whole);
    DeleteEnhMetaFile(drawing);
    return true;
}

LPreviewMemoryDc::LPreviewMemoryDc(HWND window) {
    HDC screen = GetDC(window);
    memory = CreateCompatibleDC(screen);
    ReleaseDC(window, screen);
}

LPreviewMemoryDc::~LPreviewMemoryDc() {
    if (memory)
        DeleteDC(memory);
}

LPreviewPageSink::LPreviewPageSink(HWND pane, int paperCode, LPreviewPageList& pages)
    : LPreviewMemoryDc(pane), LPageCanvas(memory, 0, 0), m_pane(pane), m_paperCode(paperCode),
      m_pages(pages) {
    SIZE size = ComputePreviewPageSize(memory, paperCode);
    SetPageSize(size.cx, size.cy);
}

LPreviewPageSink::~LPreviewPageSink() {
    // A render that stopped inside a page leaves it open.
    ClosePage();
}

bool LPreviewPageSink::StartPage() {
    ClosePage();
    if (!memory)
        return false;
    SIZE size = ComputePreviewPageSize(memory, m_paperCode);
    SetPageSize(size.cx, size.cy);
    RECT frame = MetafileFrame(memory, size);
    HDC recorder = CreateEnhMetaFileW(memory, nullptr, &frame, nullptr);
    if (!recorder)
        return false;
    auto* page = new LPreviewPage;
    page->size = size;
    if (m_pages.tail)
        m_pages.tail->next = page;
    else
        m_pages.head = page;
    m_pages.tail = page;
    ++m_pages.count;
    SetDc(recorder);
    SetStretchBltMode(recorder, HALFTONE);
    return true;
}

bool LPreviewPageSink::EndPage() {
    return ClosePage();
}

bool LPreviewPageSink::ClosePage() {
    if (m_dc == memory)
        return true;
    HENHMETAFILE drawing = CloseEnhMetaFile(m_dc);
    SetDc(memory);
    if (!drawing)
        return false;
    UINT bytes = GetEnhMetaFileBits(drawing, 0, nullptr);
    std::vector<BYTE>& bits = m_pages.tail->drawing;
    bits.resize(bytes);
    bool kept = bytes > 0 && GetEnhMetaFileBits(drawing, bytes, bits.data()) == bytes;
    DeleteEnhMetaFile(drawing);
    if (!kept)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return kept;
}
