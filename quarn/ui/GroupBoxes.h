#pragma once
// Group boxes behind the controls they frame.

#include <windows.h>

// Moves the dialog's group boxes to the bottom of its Z order and has them clipped by the
// controls above them. A themed group box paints its parent's background over its whole
// rectangle; one above the controls it frames (where the controls made after it land) blanked
// them whenever it was repainted alone, as when a menu opened over them. Group boxes that
// start a WS_GROUP stay where they are, as their place ends a group of radio buttons.
void KeepGroupBoxesBehind(HWND dialog);
