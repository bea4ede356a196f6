#pragma once
// Owners of GDI objects, and the canvas (a DC with the rectangle being painted) that drawing
// helpers take.

#include <windows.h>

struct LCanvas {
    HDC dc = nullptr;
    RECT rect = {};
};

class LFont {
public:
    LFont() = default;
    // CreateFont with DEFAULT_CHARSET, neither italic nor struck out.
    LFont(int height, int weight, int pitchAndFamily, bool underline, const wchar_t* face);
    ~LFont() { Reset(nullptr); }
    LFont(const LFont&) = delete;
    LFont& operator=(const LFont&) = delete;

    // A copy of the control's font with |height| grown by delta, weight 700 when bold.
    bool CreateFromControl(HWND control, int sizeDelta, bool bold, bool underline);
    // The same LOGFONT with ClearType natural quality.
    bool CreateSmoothCopy(HFONT font);
    HFONT Handle() const { return m_font; }
    void Reset(HFONT font);

private:
    HFONT m_font = nullptr;
};

int GetFontFaceName(HFONT font, wchar_t* out);
int GetFontHeight(HFONT font);
// Re-creates the font only when the height differs.
void SetFontHeight(LFont* font, int height);

class LSolidBrush {
public:
    LSolidBrush() = default;
    explicit LSolidBrush(COLORREF color) : m_brush(CreateSolidBrush(color)) {}
    virtual ~LSolidBrush() { Reset(nullptr); }
    LSolidBrush(const LSolidBrush&) = delete;
    LSolidBrush& operator=(const LSolidBrush&) = delete;

    void SetColor(COLORREF color) { Reset(CreateSolidBrush(color)); }
    HBRUSH Handle() const { return m_brush; }
    void Reset(HBRUSH brush);

private:
    HBRUSH m_brush = nullptr;
};

class LPen {
public:
    LPen(int width, COLORREF color);
    ~LPen();
    LPen(const LPen&) = delete;
    LPen& operator=(const LPen&) = delete;

    // Re-creates the pen; it is deselected first when a DC holds it.
    void SetColor(COLORREF color);
    // Remembers what it replaced, put back by the destructor or the next SelectInto.
    void SelectInto(const LCanvas& canvas);
    HPEN Handle() const { return m_pen; }

private:
    void Deselect();

    HPEN m_pen = nullptr;
    int m_width;
    HDC m_dc = nullptr;
    HGDIOBJ m_replaced = nullptr;
};

// Holds any GDI object (bitmaps, regions, brushes made on the fly).
class LGdiObject {
public:
    explicit LGdiObject(HGDIOBJ object = nullptr) : m_object(object) {}
    ~LGdiObject() {
        if (m_object)
            DeleteObject(m_object);
    }
    LGdiObject(const LGdiObject&) = delete;
    LGdiObject& operator=(const LGdiObject&) = delete;
    HGDIOBJ Get() const { return m_object; }

private:
    HGDIOBJ m_object;
};

void FillRectWithColor(const LCanvas& canvas, COLORREF color);
void FillCanvasRectWithColor(const LCanvas& canvas, COLORREF color, int left, int top, int width,
                             int height);
void FrameRectWithBrush(const LCanvas& canvas, HBRUSH brush, int x, int y, int width, int height);
void DrawLine(const LCanvas& canvas, int x1, int y1, int x2, int y2);
// GradientFill with two vertices: left to right when horizontal, else top to bottom.
bool FillGradientRect(const RECT& rect, const LCanvas& canvas, bool horizontal, COLORREF from,
                      COLORREF to);
void StretchBitmapToRect(HDC dc, const RECT& rect, HBITMAP bitmap);
SIZE GetBitmapSize(HBITMAP bitmap);
HICON LoadIconResource(int id);

// A bitmap resource loaded as a DIB section; loading another replaces the held one.
class LBitmapHolder {
public:
    LBitmapHolder() = default;
    ~LBitmapHolder() { Reset(nullptr); }
    LBitmapHolder(const LBitmapHolder&) = delete;
    LBitmapHolder& operator=(const LBitmapHolder&) = delete;
    bool LoadBitmapResource(int id);
    HBITMAP Handle() const { return m_bitmap; }
    void Reset(HBITMAP bitmap);

private:
    HBITMAP m_bitmap = nullptr;
};

// Sets the cursor only when it is not the current one already.
void SetCursorIfChanged(HCURSOR cursor);
void SetArrowCursor();
void SetHandCursor();
