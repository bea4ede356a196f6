#pragma once
// Base of the owner-drawn controls: one child window of class "LPC" whose messages become
// virtual operations (mouse, keyboard, size, command, paint). Paint code gets a canvas; the
// three mapping operations scale drawing through the DC's window and viewport extents.
// LBufferedControl paints through a back buffer so that nothing flickers.

#include "quarn/ui/GdiHolders.h"

class LWindow;

// Modifier bits added to a virtual-key code (the same as the frame's key listener).
constexpr UINT kKeyAlt = 0x10000;
constexpr UINT kKeyCtrl = 0x20000;
constexpr UINT kKeyShift = 0x40000;

// Bit 0 of a mapping mode: compose the new scale with the one in force.
constexpr int kMappingCompose = 1;

class LControl {
public:
    LControl();
    virtual ~LControl();
    LControl(const LControl&) = delete;
    LControl& operator=(const LControl&) = delete;

    // Scaled drawing on the canvas (put into MM_ANISOTROPIC when it is not): one logical unit
    // is 1/scale of a pixel. The previous ratios (window / viewport extent) come back.
    virtual void ScaleMapping(const LCanvas& canvas, double scaleX, double scaleY,
                              double* previousX, double* previousY, int mode);
    virtual void SetMappingExtent(const LCanvas& canvas, int extentX, int extentY,
                                  double* previousX, double* previousY, int mode);
    virtual void GetMappingRatio(const LCanvas& canvas, double* ratioX, double* ratioY);

    virtual LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Paint(const LCanvas& canvas) = 0;

    virtual void OnMouseEnter() {}
    virtual void OnMouseLeave() {}
    virtual void OnMouseMove(int, int) {}
    virtual void OnMouseHover(int, int) {}
    virtual void OnLButtonDown(int, int) {}
    virtual void OnLButtonUp(int, int) {}
    virtual void OnRButtonUp(int, int) {}
    virtual void OnRButtonDown(int, int) {}
    virtual void OnMButtonUp(int, int) {}
    virtual void OnMButtonDown(int, int) {}
    virtual void OnMouseWheel(int, int, int) {}
    virtual void OnMouseHWheel(int, int, int) {}
    virtual void OnLButtonDblClk(int, int) {}
    // Keys carry the modifier bits above; true when handled.
    virtual bool OnKeyDown(UINT) { return false; }
    virtual bool OnKeyPress(UINT) { return false; }
    virtual bool OnKeyUp(UINT) { return false; }
    virtual bool OnTypedChar(wchar_t) { return false; }
    virtual void OnSize() {}
    virtual void OnCommand(WPARAM, UINT) {}
    // BeginPaint, Paint, EndPaint.
    virtual void OnPaint();

    // Binds the dialog's child of that id (a window of class "LPC") to this object.
    bool AttachToDialogItem(LWindow* dialog, int controlId);
    // Creates a child window of class "LPC" in the owner's window and binds it.
    HWND Create(LWindow* owner, int controlId, int x, int y, int width, int height,
                DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0);
    void Invalidate();

    HWND Handle() const { return m_window; }
    LWindow* Owner() const { return m_owner; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsMouseInside() const { return m_mouseInside; }
    void SetFocusOnHover(bool focus) { m_focusOnHover = focus; }
    void SetWheelOnlyWhileInside(bool only) { m_wheelOnlyInside = only; }

protected:
    void Bind(HWND window, LWindow* owner);
    void RefreshSize();

    int m_width = 0;
    int m_height = 0;
    HWND m_window = nullptr;
    LWindow* m_owner = nullptr;
    LCanvas m_canvas;
    PAINTSTRUCT m_paint = {};
    bool m_mouseInside = false;
    bool m_focusOnHover = false;
    bool m_wheelOnlyInside = false;

private:
    void SetExtents(const LCanvas& canvas, double windowX, double windowY, int mode,
                    double* previousX, double* previousY);
};

// The window procedure of class "LPC".
LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The back buffer of one paint: a memory DC as large as the paint rectangle's right and bottom
// edges, so drawing code uses screen coordinates.
class LMemoryCanvas {
public:
    LMemoryCanvas() = default;
    ~LMemoryCanvas() { Free(); }
    LMemoryCanvas(const LMemoryCanvas&) = delete;
    LMemoryCanvas& operator=(const LMemoryCanvas&) = delete;

    bool Prepare(const LCanvas& target);
    // Copies the paint rectangle to the target.
    void CopyToTarget();
    void Free();
    const LCanvas& Canvas() const { return m_canvas; }

private:
    LCanvas m_canvas;
    LCanvas m_target;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

class LBufferedControl : public LControl {
public:
    // Draws into the back buffer, then copies it once.
    void Paint(const LCanvas& canvas) final;
    virtual void Draw(const LCanvas& canvas) = 0;

protected:
    LMemoryCanvas m_buffer;
};

// The client size + 1 of the window that owns the canvas's DC; otherwise the paint
// rectangle's size + 1. Answers the height.
int GetCanvasSize(const LCanvas& canvas, int* width, int* height);
