#pragma once
// Paints a window's background (solid, brush, stretched bitmap, gradients) through a cached
// pattern brush, and hands the same brush to its static controls and buttons so they line up.

#include "quarn/ui/GdiHolders.h"

class LWindow;

class LBackgroundPainter {
public:
    enum Mode {
        kNothing = 0,
        kSolid = 1,
        kBrush = 2,
        kBitmap = 3,
        kHorizontalGradient = 4,
        kVerticalGradient = 5,
        kNone = 6,             // the background is left alone
        kParentStaticBrush = 7 // what the parent answers to WM_CTLCOLORSTATIC for the window
    };

    LBackgroundPainter() = default;
    virtual ~LBackgroundPainter();
    LBackgroundPainter(const LBackgroundPainter&) = delete;
    LBackgroundPainter& operator=(const LBackgroundPainter&) = delete;

    void Attach(LWindow* window);
    void SetSolidColor(COLORREF color);
    void SetVerticalGradient(COLORREF from, COLORREF to);
    void SetHorizontalGradient(COLORREF from, COLORREF to);
    void SetBrush(LSolidBrush* brush);
    void SetBitmap(HBITMAP bitmap); // not owned
    void SetMode(Mode mode);
    Mode GetMode() const { return m_mode; }
    HBRUSH PatternBrush() const { return m_pattern; }
    SIZE CachedSize() const { return m_size; }

    // Paints the background of the mode into the rectangle.
    virtual void Paint(HWND window, HDC dc, const RECT& rect);

    // Hook entry points.
    INT_PTR OnEraseBackground(HDC dc);
    INT_PTR OnControlColor(HDC dc, HWND control);

protected:
    bool RebuildPattern();
    // Makes the window repaint at once: one pixel smaller, then back.
    void NudgeWindowSize();

    SIZE m_size = {0, 0};
    HBITMAP m_bitmap = nullptr;
    LSolidBrush* m_brush = nullptr;
    HBRUSH m_pattern = nullptr;
    Mode m_mode = kNothing;
    COLORREF m_first = 0;
    COLORREF m_second = 0;
    LWindow* m_window = nullptr;
};

// A background painter that draws its own content over the background.
class LDialogPainter : public LBackgroundPainter {
public:
    void Paint(HWND window, HDC dc, const RECT& rect) override;
    virtual void Draw(const LCanvas& canvas) = 0;
};
