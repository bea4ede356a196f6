#include "quarn/ui/MouseListener.h"

#include "quarn/ui/LWindow.h"

#include <windowsx.h>

namespace {

INT_PTR MouseHook(LWindow* window, WPARAM wParam, LPARAM lParam, LMessageHook* hook) {
    auto* listener = static_cast<LMouseListener*>(hook->object);
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    UINT keys = GET_KEYSTATE_WPARAM(wParam);
    switch (hook->message) {
    case WM_LBUTTONDOWN:
        listener->OnLButtonDown(point.x, point.y, keys);
        break;
    case WM_LBUTTONUP:
        listener->OnLButtonUp(point.x, point.y, keys);
        break;
    case WM_LBUTTONDBLCLK:
        listener->OnLButtonDblClk(point.x, point.y, keys);
        break;
    case WM_MOUSEMOVE:
        if (!listener->mouseTracked) {
            TRACKMOUSEEVENT track = {};
            track.cbSize = sizeof track;
            track.dwFlags = TME_HOVER | TME_LEAVE;
            track.hwndTrack = window->Handle();
            track.dwHoverTime = HOVER_DEFAULT;
            listener->mouseTracked = TrackMouseEvent(&track) != FALSE;
            listener->OnMouseEnter();
        }
        listener->OnMouseMove(point.x, point.y, keys);
        break;
    case WM_MOUSELEAVE:
        listener->mouseTracked = false;
        listener->OnMouseLeave();
        break;
    case WM_RBUTTONDOWN:
        listener->OnRButtonDown(point.x, point.y, keys);
        break;
    case WM_RBUTTONUP:
        listener->OnRButtonUp(point.x, point.y, keys);
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // Wheel messages carry screen coordinates.
        ScreenToClient(window->Handle(), &point);
        if (hook->message == WM_MOUSEWHEEL)
            listener->OnMouseWheel(point.x, point.y, GET_WHEEL_DELTA_WPARAM(wParam), keys);
        else
            listener->OnMouseHWheel(point.x, point.y, GET_WHEEL_DELTA_WPARAM(wParam), keys);
        break;
    default:
        break;
    }
    // Observed, not consumed: later hooks and the dialog manager still see the message.
    return 0;
}

} // namespace

void BindMouseListener(LWindow* window, LMouseListener* listener) {
    static const UINT kMessages[] = {WM_LBUTTONDOWN, WM_LBUTTONUP,  WM_LBUTTONDBLCLK,
                                     WM_MOUSEMOVE,   WM_MOUSELEAVE, WM_RBUTTONDOWN,
                                     WM_RBUTTONUP,   WM_MOUSEWHEEL, WM_MOUSEHWHEEL};
    for (UINT message : kMessages)
        window->AddMessageHookSimple(message, MouseHook, listener);
}
