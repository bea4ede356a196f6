#pragma once
// Timers that fire once: the window's WM_TIMER handler passes them to HandleOneShotTimer.

#include <windows.h>

class LTimerHandler {
public:
    virtual ~LTimerHandler() = default;
    virtual void OnTimer(UINT_PTR id) = 0;
};

// Kills the timer, then calls the handler with its id, so a handler that starts the timer
// again gets a fresh one.
void HandleOneShotTimer(HWND window, UINT_PTR id, LTimerHandler& handler);
