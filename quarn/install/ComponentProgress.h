#pragma once
// Install-on-demand work under a progress dialog on the GUI thread.

#include "quarn/threads/LJobContext.h"

#include <windows.h>

#include <functional>

// Runs the work inside a progress dialog with that title over the owner and answers the
// work's result (0 done, 1 cancelled, 2 failed); 2 when the dialog could not open.
int RunInProgressDialog(HWND owner, const wchar_t* title,
                        const std::function<int(LJobContext&)>& work);
