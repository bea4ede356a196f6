#pragma once
// The main window of frame tests: a resizable modeless dialog titled "Corvane" made from an
// in-memory template, since the program's main dialog resource is not linked into tests.

#include "quarn/ui/LWindow.h"

HWND CreateFrameWindowFromTemplate(LWindow* object);
