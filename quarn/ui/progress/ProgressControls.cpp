#include "quarn/ui/progress/ProgressControls.h"

#include "quarn/ui/LWindow.h"

#include <commctrl.h>

LWaitResult WaitPumping(LWindow& pumper, const HANDLE* handles, size_t count, DWORD milliseconds,
                        LWaitResult timeResult) {
    DWORD n = DWORD(count > MAXIMUM_WAIT_OBJECTS - 1 ? MAXIMUM_WAIT_OBJECTS - 1 : count);
    if (milliseconds == 0) {
        if (n && WaitForMultipleObjects(n, handles, FALSE, 0) < WAIT_ABANDONED_0 + n)
            return kWaitDone;
        return timeResult;
    }
    DWORD start = GetTickCount();
    DWORD remaining = milliseconds;
    for (;;) {
        DWORD result = MsgWaitForMultipleObjects(n, handles, FALSE, remaining, QS_ALLINPUT);
        if (result < WAIT_OBJECT_0 + n)
            return kWaitDone;
        if (result >= WAIT_ABANDONED_0 && result < WAIT_ABANDONED_0 + n)
            return kWaitDone;
        if (result == WAIT_TIMEOUT)
            return timeResult;
        if (result != WAIT_OBJECT_0 + n)
            return kWaitFailed;
        if (pumper.PumpMessages())
            return kWaitCancelled;
        if (milliseconds != INFINITE) {
            DWORD elapsed = GetTickCount() - start;
            if (elapsed >= milliseconds)
                return timeResult;
            remaining = milliseconds - elapsed;
        }
    }
}

int SetProgressBarFraction(HWND bar, double fraction) {
    int percent = int(fraction * 100);
    if (percent < 0)
        percent = 0;
    if (percent > 100)
        percent = 100;
    // A bar animates forwards but jumps backwards: overshoot by one, then step back.
    if (percent > 98)
        SendMessageW(bar, PBM_SETPOS, percent + 1, 0);
    SendMessageW(bar, PBM_SETPOS, percent, 0);
    return percent;
}

void SetProgressBarMarquee(HWND bar, bool on) {
    LONG_PTR style = GetWindowLongPtrW(bar, GWL_STYLE);
    if (on && !(style & PBS_MARQUEE))
        SetWindowLongPtrW(bar, GWL_STYLE, style | PBS_MARQUEE);
    else if (!on && (style & PBS_MARQUEE))
        SetWindowLongPtrW(bar, GWL_STYLE, style & ~LONG_PTR(PBS_MARQUEE));
    SendMessageW(bar, PBM_SETMARQUEE, on, 100);
}
