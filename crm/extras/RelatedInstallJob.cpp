#include "crm/extras/RelatedInstallJob.h"

#include "crm/extras/RelatedPrograms.h"
#include "crm/suite/MakerPages.h"
#include "quarn/install/CompanionDownloads.h"
#include "quarn/install/ComponentDownload.h"
#include "quarn/settings/Settings.h"
#include "quarn/threads/LJobContext.h"
#include "quarn/ui/MessageBoxes.h"

#include <wchar.h>

namespace {

constexpr wchar_t kFailureCaption[] = L"Component Download Failure";
constexpr wchar_t kFailureText[] =
    L"Automatic download of the install-on-demand component \"%ls\" failed.\r\nThis might be "
    L"caused by your firewall being set to block automatic connections.";
constexpr wchar_t kWebsiteText[] =
    L"\r\n\r\nThe website will now be opened where you can download it manually.";
constexpr DWORD kSettleMs = 1500;

int DownloadRow(LJobContext& job, const RelatedProgram& row) {
    return GetCompanionDownloads().DownloadAndRunComponent(
        row.displayName, job, row.setupName, ComponentsInstallElevated(),
        InstallSourceCode(kInstallByRelatedPrograms));
}

} // namespace

RelatedInstallOutcome InstallChosenRelatedPrograms(LJobContext& job, HWND owner, bool quiet) {
    RelatedInstallOutcome outcome;
    bool websiteShown = false;
    RelatedProgram* table = RelatedPrograms();
    for (int i = 0; table[i].displayName; ++i) {
        if (!(ChosenRelatedMask() & (1u << i)))
            continue;
        if (job.IsCancelled()) {
            outcome.cancelled = true;
            break;
        }
        int result = DownloadRow(job, table[i]);
        wchar_t text[1024];
        swprintf(text, 1024, kFailureText, table[i].displayName);
        if (result == kComponentFailed && !quiet &&
            AskYesNo(L"Try Again", owner, text, kFailureCaption, L"Skip"))
            result = DownloadRow(job, table[i]);
        if (result == kComponentCancelled) {
            outcome.cancelled = true;
            break;
        }
        if (result == kComponentFailed) {
            if (!quiet && !websiteShown) {
                websiteShown = true;
                wcscat(text, kWebsiteText);
                ShowOneButtonBox(L"Open Website", owner, text, kFailureCaption, TD_ERROR_ICON,
                                 MB_ICONERROR);
                OpenMakerSitePage(table[i].webPage);
            }
            continue;
        }
        table[i].flags |= kRelatedChosen;
        ++outcome.installed;
    }
    if (outcome.installed > 0 && !outcome.cancelled && !quiet)
        job.Sleep(kSettleMs);
    return outcome;
}
