#pragma once
// Drawing pieces of the suite launcher's program list: the colours of a product's button and
// its face gradient.

#include <windows.h>

enum class SuiteButtonState { Normal, Hot, Pressed };

// The face colour: green with blue 192 for an installed product, 92 for one to install,
// lighter while the mouse is over it and darker while pressed.
COLORREF SuiteButtonFace(bool installed, SuiteButtonState state);
// Each component times the factor, truncated and capped at 255.
COLORREF ScaleColor(COLORREF color, double factor);
// The button: a vertical gradient from 1.05 to 0.87 times the face, its frame and its caption.
void DrawSuiteButton(HDC dc, const RECT& button, bool installed, SuiteButtonState state,
                     HFONT font);
