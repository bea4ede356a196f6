#pragma once
// The install action of the notification bar: a program offered in a notice is downloaded,
// installed and then waited for until its settings key shows it is installed.

#include "quarn/threads/LJobContext.h"

// 0 installed, 1 cancelled, 2 failed (also when it does not show within 30 seconds).
int InstallNotifiedProgram(LJobContext& job, const wchar_t* program, const wchar_t* setupName,
                           bool currentRootOnly);
