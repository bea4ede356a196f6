#pragma once
// The "Beta" menu item of a recent release: report a problem, check for an update, or go back
// to the previous version.

#include <windows.h>

class LFrameProductInfo;
class LTrustedSetupPart;

enum {
    kReportProblemChoice = 5000,
    kCheckUpdateChoice = 5001,
    kRevertVersionChoice = 5002,
};

// The previous version's installer is offered when it lies in the running program's folder,
// where the installer put it.
void ShowReportProblemChoices(HWND frame, LFrameProductInfo& productInfo,
                              LTrustedSetupPart& trustedSetup);
