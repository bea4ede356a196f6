#pragma once
// Mouse events of a window handed to a listener object through the window's message hooks,
// in client coordinates, so a dialog can react to the mouse without being subclassed.

#include <windows.h>

class LWindow;

class LMouseListener {
public:
    virtual ~LMouseListener() = default;
    // (x, y, keys): client coordinates and the MK_ flags of the message.
    virtual void OnLButtonDown(int, int, UINT) {}
    virtual void OnLButtonUp(int, int, UINT) {}
    virtual void OnLButtonDblClk(int, int, UINT) {}
    virtual void OnMouseMove(int, int, UINT) {}
    // The first move after the mouse came into the window.
    virtual void OnMouseEnter() {}
    virtual void OnMouseLeave() {}
    virtual void OnRButtonDown(int, int, UINT) {}
    virtual void OnRButtonUp(int, int, UINT) {}
    // (x, y, delta, keys): delta is the wheel distance, WHEEL_DELTA per notch.
    virtual void OnMouseWheel(int, int, int, UINT) {}
    virtual void OnMouseHWheel(int, int, int, UINT) {}

    // True between the first move (hover and leave tracking requested) and the leave.
    bool mouseTracked = false;
};

// Hooks the window's button, move, leave and wheel messages and calls the listener; the
// listener must live as long as the window object's hooks.
void BindMouseListener(LWindow* window, LMouseListener* listener);
