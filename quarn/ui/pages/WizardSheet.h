#pragma once
// Runs a modal wizard of LWizardPage pages: Next on the first page, Finish (with Back when there
// are more pages) on the last, Back and Next between.

#include "quarn/ui/pages/LWizardPage.h"

// The pages' lParam values are their LWizardPage objects. The Aero wizard from Windows Vista
// on, else Wizard97 with a header whose bitmap is one pixel of the window colour; the program
// icon; the sheet's help when a page has PSP_HASHELP. The title (default "Corvane Customer
// Database") is the frame's caption, set as the title of each page that has none. Without an owner on Windows 10 a hidden window owns the sheet while it runs, so
// it gets a taskbar button and comes to the front. True when the wizard ended with Finish.
bool RunWizardSheet(HWND owner, PROPSHEETPAGEW* pages, int count, const wchar_t* title);
