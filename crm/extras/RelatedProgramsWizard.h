#pragma once
// The "Optional Programs and Extras" wizard of the Help menu: the selection page, then the
// page that installs the chosen programs.

#include <windows.h>

// Clears the chosen mask and runs both pages.
void RunRelatedProgramsWizard(HWND owner);
// Only the installing page, for the rows chosen already (the offer's OK).
void RunRelatedInstallWizard(HWND owner);
