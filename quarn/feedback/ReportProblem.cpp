#include "quarn/feedback/ReportProblem.h"

#include "quarn/base/LString.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/feedback/FeedbackPages.h"
#include "quarn/files/LPaths.h"
#include "quarn/install/InstallParts.h"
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

bool FullPath(const wchar_t* path, wchar_t* out) {
    DWORD n = GetFullPathNameW(path, DWORD(kPathSize), out, nullptr);
    return n > 0 && n < kPathSize;
}

} // namespace

void GetProgramFolder(wchar_t* out) {
    wchar_t program[kPathSize] = L"";
    DWORD n = GetModuleFileNameW(nullptr, program, DWORD(kPathSize));
    if (n == 0 || n >= kPathSize)
        program[0] = 0;
    GetDirectoryPart(out, program);
}

bool FindPreviousInstaller(const wchar_t* installFolder, wchar_t* out) {
    wchar_t recorded[kSettingTextSize];
    if (ReadMachineSetting(L"Software", L"PreviousInstaller", L"", recorded) <= 0)
        return false;
    wchar_t path[kPathSize], folder[kPathSize], expected[kPathSize];
    if (!IsLocalDrivePath(recorded) || !FullPath(recorded, path) ||
        !FullPath(installFolder, expected))
        return false;
    GetDirectoryPart(folder, path);
    // The folder itself, without a trailing separator, to compare the parent with.
    size_t n = wcslen(expected);
    while (n > 3 && (expected[n - 1] == L'\\' || expected[n - 1] == L'/'))
        expected[--n] = 0;
    if (_wcsicmp(folder, expected) != 0)
        return false;
    DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    CopyStringW(path, out, kPathSize);
    return true;
}

bool RevertToPreviousVersion(const wchar_t* installFolder, LTrustedSetupPart& trustedSetup) {
    wchar_t installer[kPathSize];
    if (!FindPreviousInstaller(installFolder, installer))
        return false;
    return trustedSetup.StartTrustedSetupFile(installer, L"", false, nullptr);
}

void ShowReportProblemChoices(HWND frame, LFrameProductInfo& productInfo,
                              LTrustedSetupPart& trustedSetup) {
    wchar_t folder[kPathSize];
    GetProgramFolder(folder);
    wchar_t installer[kPathSize];
    // The revert choice is the last row: leaving it out ends the list before it.
    LChoice choices[4] = {kProblemChoices[0], kProblemChoices[1], kProblemChoices[2],
                          kProblemChoices[3]};
    if (!FindPreviousInstaller(folder, installer))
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
        RevertToPreviousVersion(folder, trustedSetup);
        break;
    default:
        break;
    }
}
