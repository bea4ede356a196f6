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

// The previous version's installer that Software\PreviousInstaller (machine) names, only when
// it is an existing file directly inside the install folder: every user may write that key, so
// a path anywhere else is never started. out holds 260 characters.
bool FindPreviousInstaller(const wchar_t* installFolder, wchar_t* out);
// Starts that installer after its signer check; false when there is none or it did not start.
bool RevertToPreviousVersion(const wchar_t* installFolder, LTrustedSetupPart& trustedSetup);
// The folder of the running program, where the installer put it.
void GetProgramFolder(wchar_t* out);

void ShowReportProblemChoices(HWND frame, LFrameProductInfo& productInfo,
                              LTrustedSetupPart& trustedSetup);
