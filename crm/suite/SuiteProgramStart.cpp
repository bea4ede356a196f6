#include "crm/suite/SuiteProgramStart.h"

#include "crm/suite/ComponentDownloadDialog.h"
#include "quarn/install/CompanionDownloads.h"
#include "quarn/install/CompanionPrograms.h"
#include "quarn/install/ComponentDownload.h"
#include "quarn/install/ComponentProgress.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/ui/frame/FrameAddresses.h"

#include <wchar.h>

namespace {

// Once a second for up to 30 seconds after the setup ended.
constexpr DWORD kInstallPollMs = 1000;
constexpr DWORD kInstallWaitMs = 30000;
constexpr wchar_t kSoftwarePage[] = L"software/index.html";

void ShowCannotLaunch(HWND owner) {
    wchar_t text[1024];
    swprintf(text, 1024,
             L"Corvane Customer Database cannot launch the program required to perform the "
             L"selected task. Please go to %ls%ls to download it and try again.",
             kMakerWebSite, kSoftwarePage);
    MessageBoxW(owner, text, L"Corvane Customer Database", MB_TASKMODAL | MB_ICONERROR);
}

} // namespace

bool StartInstalledSuiteProgram(const SuiteProduct& product) {
    wchar_t exe[MAX_PATH] = {};
    if (!GetCompanionDownloads().FindCompanionProgram(
            product.program, IsPrimarySitePage(product.webPage), exe, MAX_PATH))
        return false;
    return StartProgramCommandLine(FormatOpenCommand(exe, nullptr).c_str(), 0, SW_SHOWNORMAL,
                                   nullptr);
}

bool StartSuiteProgram(const SuiteProduct& product, HWND owner) {
    if (IsSuiteProductInstalled(product)) {
        if (StartInstalledSuiteProgram(product))
            return true;
        ShowCannotLaunch(owner);
        return false;
    }
    ComponentDownloadArgs download;
    download.title = L"Install Program";
    download.setupName = product.setupName;
    download.source = InstallSourceCode(kInstallBySuite);
    int result = RunComponentDownload(owner, download);
    if (result == kComponentCancelled)
        return false;
    if (result == kComponentFailed) {
        ShowCannotLaunch(owner);
        return false;
    }
    // The owner's messages flow while the setup finishes.
    LPumpingJobContext job;
    int waited = PollUntilInstalled(job, kInstallPollMs, kInstallWaitMs,
                                    [&] { return IsSuiteProductInstalled(product); });
    if (waited == 1) // the program is closing
        return false;
    if (waited == 0 && StartInstalledSuiteProgram(product))
        return true;
    ShowCannotLaunch(owner);
    return false;
}
