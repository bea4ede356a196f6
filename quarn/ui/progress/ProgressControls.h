#pragma once
// What the progress dialog and the progress page share: waits that keep the GUI thread's
// messages flowing, and the progress bar's position and marquee.

#include "quarn/threads/LJobContext.h"

class LWindow;

// Waits for any of the first 63 handles (none: a plain sleep) while the window's
// PumpMessages runs whenever input arrives; its true answer (cancelled) ends the wait with
// kWaitCancelled. Running out of time gives timeResult; a wait of 0 ms never pumps.
LWaitResult WaitPumping(LWindow& pumper, const HANDLE* handles, size_t count, DWORD milliseconds,
                        LWaitResult timeResult);

// The bar at fraction x 100 (truncated, 0 to 100) at once: above 98 the bar is first set one
// higher, so that it does not animate towards the value. Answers the percent.
int SetProgressBarFraction(HWND bar, double fraction);
// Adds or removes PBS_MARQUEE and runs or stops the marquee (100 ms steps).
void SetProgressBarMarquee(HWND bar, bool on);
