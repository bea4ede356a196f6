#pragma once
// The pages of the print preview. The report is rendered once, when the preview opens, and
// each page's drawing is kept as the bytes of an enhanced metafile; a page becomes a
// screen-sized bitmap only while it is shown. A long report so costs some kilobytes a page
// instead of a few megabytes, and the bitmaps alive at once stay at one.

#include "quarn/report/LPageCanvas.h"

#include <vector>

struct LPreviewPage {
    LPreviewPage* next = nullptr;
    // The page as shown: a memory DC with the bitmap the drawing was played into (both null
    // while the page is not shown).
    HDC memoryDc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    SIZE size = {};
    std::vector<BYTE> drawing; // the metafile bits
};

// Singly linked in page order.
struct LPreviewPageList {
    LPreviewPage* head = nullptr;
    LPreviewPage* tail = nullptr;
    unsigned long count = 0;
};

// DeleteDC, DeleteObject and the node of every page.
void FreePreviewPages(LPreviewPageList& pages);
// The page at the index, null when out of range.
LPreviewPage* FindPreviewPage(const LPreviewPageList& pages, int index);
// How many pages hold a bitmap now.
int CountPreviewPageBitmaps(const LPreviewPageList& pages);

// The paper of the PDF writer's page-type code (codes outside 0-15 count as 0, A4) at the
// DC's resolution: trunc(LOGPIXELSX x width mm x 0.0393700787), the height likewise.
SIZE ComputePreviewPageSize(HDC dc, int paperCode);

// Makes the page's bitmap compatible with the reference DC, fills it white and plays the
// drawing into it 1:1. False, with nothing kept, when the bitmap or its DC cannot be made.
bool MakePreviewPageBitmap(LPreviewPage& page, HDC reference);
void FreePreviewPageBitmap(LPreviewPage& page);

// How page bitmaps are made (CreateCompatibleBitmap); tests put in one that fails. Null puts
// back the real one.
using LPreviewBitmapMaker = HBITMAP (*)(HDC reference, int width, int height);
void SetPreviewBitmapMaker(LPreviewBitmapMaker maker);

// A memory DC compatible with a window's DC, deleted with the holder.
struct LPreviewMemoryDc {
    explicit LPreviewMemoryDc(HWND window);
    ~LPreviewMemoryDc();
    LPreviewMemoryDc(const LPreviewMemoryDc&) = delete;
    LPreviewMemoryDc& operator=(const LPreviewMemoryDc&) = delete;
    HDC memory;
};

// The canvas the preview hands to the job's Render: measures on a memory DC compatible with
// the pane and records each page into a metafile of the page's size.
class LPreviewPageSink : private LPreviewMemoryDc, public LPageCanvas {
public:
    LPreviewPageSink(HWND pane, int paperCode, LPreviewPageList& pages);
    ~LPreviewPageSink() override;

    // Appends a new page and points the canvas at its metafile (CreatePreviewPage).
    bool StartPage() override;
    // Keeps the finished page's drawing and points the canvas back at the memory DC.
    bool EndPage() override;

private:
    bool ClosePage();

    HWND m_pane;
    int m_paperCode;
    LPreviewPageList& m_pages;
};
