#pragma once
// Where the main window opens: its stored rectangle, or a centred default one, never below the
// minimum size, and never on no monitor at all.

#include <windows.h>

struct LFramePlacementInput {
    int minimumWidth = 0;
    int minimumHeight = 0;
    int defaultWidth = 0;
    int defaultHeight = 0;
    int storedWidth = 0;  // 0 when none
    int storedHeight = 0; // 0 when none
    bool hasStoredHeight = false;
    bool hasStoredPosition = false;
    int storedX = 0;
    int storedY = 0;
};

// The normal-position rectangle in workspace coordinates (those of WINDOWPLACEMENT). A first
// start (no stored height) is fitted into the desktop; a rectangle that lies on no monitor is
// moved into the nearest monitor's work area; one on a monitor is used as stored.
RECT ComputeMainWindowRect(const LFramePlacementInput& input);
// Shrinks the rectangle to the area's size and moves it inside the area's edges.
void FitRectInto(RECT* rect, const RECT& area);
