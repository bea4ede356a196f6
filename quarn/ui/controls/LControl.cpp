#include "quarn/ui/controls/LControl.h"

#include "quarn/ui/LWindow.h"

#include <windowsx.h>

namespace {

const wchar_t kClassName[] = L"LPC";

void RegisterControlClass() {
    WNDCLASSW windowClass = {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = ControlWindowProc;
    windowClass.cbWndExtra = sizeof(void*);
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    // A second registration fails harmlessly.
    RegisterClassW(&windowClass);
}

UINT ModifierBits() {
    UINT bits = 0;
    if (GetKeyState(VK_CONTROL) < 0)
        bits |= kKeyCtrl;
    if (GetKeyState(VK_MENU) < 0)
        bits |= kKeyAlt;
    if (GetKeyState(VK_SHIFT) < 0)
        bits |= kKeyShift;
    return bits;
}

void RequestTracking(HWND window, DWORD flags) {
    TRACKMOUSEEVENT track = {sizeof track, flags, window, HOVER_DEFAULT};
    TrackMouseEvent(&track);
}

} // namespace

LControl::LControl() {
    RegisterControlClass();
}

LControl::~LControl() {
    // No later message may reach the object; the parent destroys the window.
    if (m_window && IsWindow(m_window))
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
}

void LControl::Bind(HWND window, LWindow* owner) {
    m_window = window;
    m_owner = owner;
    RefreshSize();
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

bool LControl::AttachToDialogItem(LWindow* dialog, int controlId) {
    HWND window = dialog->Item(controlId);
    if (!window)
        return false;
    Bind(window, dialog);
    return true;
}

HWND LControl::Create(LWindow* owner, int controlId, int x, int y, int width, int height,
                      DWORD style, DWORD exStyle) {
    HWND window = CreateWindowExW(exStyle, kClassName, L"", style, x, y, width, height,
                                  owner->Handle(), reinterpret_cast<HMENU>(INT_PTR(controlId)),
                                  GetModuleHandleW(nullptr), nullptr);
    if (window)
        Bind(window, owner);
    return window;
}

void LControl::RefreshSize() {
    RECT client = {};
    GetClientRect(m_window, &client);
    m_width = client.right;
    m_height = client.bottom;
}

void LControl::Invalidate() {
    if (m_window)
        InvalidateRect(m_window, nullptr, FALSE);
}

void LControl::GetMappingRatio(const LCanvas& canvas, double* ratioX, double* ratioY) {
    SIZE window = {}, viewport = {};
    GetWindowExtEx(canvas.dc, &window);
    GetViewportExtEx(canvas.dc, &viewport);
    *ratioX = viewport.cx ? double(window.cx) / viewport.cx : 0;
    *ratioY = viewport.cy ? double(window.cy) / viewport.cy : 0;
}

void LControl::SetExtents(const LCanvas& canvas, double windowX, double windowY, int mode,
                          double* previousX, double* previousY) {
    GetMappingRatio(canvas, previousX, previousY);
    if (mode & kMappingCompose) {
        windowX *= *previousX;
        windowY *= *previousY;
    }
    if (GetMapMode(canvas.dc) != MM_ANISOTROPIC)
        SetMapMode(canvas.dc, MM_ANISOTROPIC);
    SetWindowExtEx(canvas.dc, int(windowX), int(windowY), nullptr);
    SetViewportExtEx(canvas.dc, m_width, m_height, nullptr);
}

void LControl::ScaleMapping(const LCanvas& canvas, double scaleX, double scaleY, double* previousX,
                            double* previousY, int mode) {
    SetExtents(canvas, m_width * scaleX, m_height * scaleY, mode, previousX, previousY);
}

void LControl::SetMappingExtent(const LCanvas& canvas, int extentX, int extentY, double* previousX,
                                double* previousY, int mode) {
    SetExtents(canvas, extentX, extentY, mode, previousX, previousY);
}

void LControl::OnPaint() {
    m_canvas.dc = BeginPaint(m_window, &m_paint);
    SetBkMode(m_canvas.dc, TRANSPARENT);
    m_canvas.rect = m_paint.rcPaint;
    if (m_canvas.rect.left < 0)
        m_canvas.rect.left = 0;
    if (m_canvas.rect.right > m_width)
        m_canvas.rect.right = m_width;
    Paint(m_canvas);
    EndPaint(m_window, &m_paint);
    m_canvas.dc = nullptr;
}

LRESULT LControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_DESTROY:
        m_mouseInside = false;
        break;
    case WM_SIZE:
        RefreshSize();
        OnSize();
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateRect(window, nullptr, FALSE);
        break;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        UINT key = UINT(wParam) | ModifierBits();
        bool repeat = (lParam & (1 << 30)) != 0;
        bool handled = !repeat && OnKeyDown(key);
        if (!handled)
            handled = OnKeyPress(key);
        if (handled)
            return 1;
        break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        OnKeyUp(UINT(wParam));
        break;
    case WM_CHAR:
        OnTypedChar(wchar_t(wParam));
        break;
    case WM_COMMAND:
        OnCommand(wParam, HIWORD(wParam));
        break;
    case WM_MOUSEMOVE:
        if (!m_mouseInside) {
            RequestTracking(window, TME_HOVER | TME_LEAVE);
            if (m_focusOnHover)
                SetFocus(window);
            OnMouseEnter();
            m_mouseInside = true;
        }
        OnMouseMove(x, y);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(x, y);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(x, y);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(x, y);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(x, y);
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(x, y);
        return 0;
    case WM_MBUTTONDOWN:
        OnMButtonDown(x, y);
        return 0;
    case WM_MBUTTONUP:
        OnMButtonUp(x, y);
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        POINT point = {x, y};
        ScreenToClient(window, &point);
        if (m_wheelOnlyInside && !m_mouseInside)
            return 0;
        int delta = GET_WHEEL_DELTA_WPARAM(wParam);
        if (message == WM_MOUSEWHEEL)
            OnMouseWheel(point.x, point.y, delta);
        else
            OnMouseHWheel(point.x, point.y, delta);
        return 0;
    }
    case WM_MOUSEHOVER:
        if (m_mouseInside) {
            OnMouseHover(x, y);
            // Hover repeats while the mouse rests.
            RequestTracking(window, TME_HOVER);
        }
        return 0;
    case WM_MOUSELEAVE:
        if (m_mouseInside) {
            OnMouseLeave();
            m_mouseInside = false;
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return 0;
    }
    auto* control = reinterpret_cast<LControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!control)
        return DefWindowProcW(window, message, wParam, lParam);
    return control->WindowProc(window, message, wParam, lParam);
}

bool LMemoryCanvas::Prepare(const LCanvas& target) {
    Free();
    m_target = target;
    m_canvas.rect = target.rect;
    m_canvas.dc = CreateCompatibleDC(target.dc);
    if (!m_canvas.dc)
        return false;
    int width = target.rect.right > 1 ? target.rect.right : 1;
    int height = target.rect.bottom > 1 ? target.rect.bottom : 1;
    m_bitmap = CreateCompatibleBitmap(target.dc, width, height);
    if (!m_bitmap) {
        Free();
        return false;
    }
    m_previous = SelectObject(m_canvas.dc, m_bitmap);
    return true;
}

void LMemoryCanvas::CopyToTarget() {
    const RECT& r = m_canvas.rect;
    BitBlt(m_target.dc, r.left, r.top, r.right - r.left, r.bottom - r.top, m_canvas.dc, r.left,
           r.top, SRCCOPY);
}

void LMemoryCanvas::Free() {
    if (m_canvas.dc) {
        if (m_previous)
            SelectObject(m_canvas.dc, m_previous);
        DeleteDC(m_canvas.dc);
    }
    if (m_bitmap)
        DeleteObject(m_bitmap);
    m_canvas.dc = nullptr;
    m_bitmap = nullptr;
    m_previous = nullptr;
}

void LBufferedControl::Paint(const LCanvas& canvas) {
    if (!m_buffer.Prepare(canvas))
        return;
    SetBkMode(m_buffer.Canvas().dc, TRANSPARENT);
    Draw(m_buffer.Canvas());
    m_buffer.CopyToTarget();
    m_buffer.Free();
}

int GetCanvasSize(const LCanvas& canvas, int* width, int* height) {
    HWND window = WindowFromDC(canvas.dc);
    RECT rect = canvas.rect;
    if (window)
        GetClientRect(window, &rect);
    *width = rect.right - rect.left + 1;
    *height = rect.bottom - rect.top + 1;
    return *height;
}
