#include "quarn/feedback/ReportProblem.h"

#include "quarn/base/LString.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/feedback/FeedbackPages.h"
#include "quarn/files/LPaths.h"
#include "quarn/files/ProgramFolder.h"
#include "quarn/install/RecordedSetup.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/ui/LChoiceDialog.h"
#include "quarn/ui/frame/FrameParts.h"

#include <cwchar>

namespace {

const LChoice kProblemChoices[] = {
    {kReportProblemChoice, L"Report a Problem",
     L"Click here if you would like to report a problem with Corvane Customer Database."},
    {kCheckUpdateChoice, L"Check for Updated Version",
     L"Click here to check for a more recent version of Corvane Customer Database."},
    {kRevertVersionChoice, L"Revert to Previous Version",
     L"Click here if you would like to restore the previous installation of Corvane Customer "
     L"Database."},
    {0, nullptr, nullptr},
};

} // namespace

void ShowReportProblemChoices(HWND frame, LFrameProductInfo& productInfo,
                              LTrustedSetupPart& trustedSetup) {
    wchar_t folder[kPathSize] = L"";
    ProgramFolder(folder, kPathSize);
    wchar_t installer[kPathSize];
    // The revert choice is the last row: leaving it out ends the list before it.
    LChoice choices[4] = {kProblemChoices[0], kProblemChoices[1], kProblemChoices[2],
                          kProblemChoices[3]};
    // Every user may write the recorded path: only a file directly in the program's folder is
    // offered, and it starts after the signer check.
    if (!GetRecordedSetupFile(kRollbackSetupValue, folder, installer))
        choices[2] = kProblemChoices[3];
    wchar_t caption[64];
    FormatEscaped(caption, 64, L"Corvane Customer Database - v %s Beta", kProgramVersion);
    LChoiceDialog dialog(frame, caption,
                         L"This is a recent release of Corvane Customer Database.\r\nIf you find "
                         L"any problems with this release please let us know by reporting them.",
                         nullptr, choices, kReportProblemChoice, false);
    switch (dialog.Show()) {
    case kReportProblemChoice: {
        LString url;
        BuildBugPageUrl(url);
        ShellOpenFile(url.Text());
        break;
    }
    case kCheckUpdateChoice:
        productInfo.ShowUpdateCheckResult(frame);
        break;
    case kRevertVersionChoice:
        StartRecordedSetup(kRollbackSetupValue, folder, trustedSetup);
        break;
    default:
        break;
    }
}
