#pragma once
// "Optional Programs and Extras": the programs chosen for installing, to try now. A click on
// a row (or "Launch All") installs it when it is still missing and starts it.

#include <windows.h>

void ShowRelatedProgramsStart(HWND owner);
