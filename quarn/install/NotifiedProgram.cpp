#include "quarn/install/NotifiedProgram.h"

#include "quarn/install/ComponentDownload.h"
#include "quarn/install/MakerPrograms.h"
#include "quarn/ui/progress/LSubProgress.h"

int InstallNotifiedProgram(LJobContext& job, const wchar_t* program, const wchar_t* setupName,
                           bool currentRootOnly) {
    if (job.IsCancelled())
        return 1;
    job.SetStatus(L"Downloading Installer", 0);
    job.SetStatus(L"", 1);
    int result;
    {
        // The download fills the first half of the bar.
        LSubProgress download(job, 0.0, 0.5);
        result = DownloadAndRunComponent(nullptr, download, setupName, false,
                                         InstallSourceCode(kInstallByNoticeBar));
    }
    if (result != 0)
        return result;
    job.SetStatus(L"Installing Application", 0);
    double progress = 0.5;
    for (int second = 0; second < 30; ++second) {
        if (IsRelatedProgramInstalled(program, currentRootOnly)) {
            LWaitResult settled = job.Sleep(1000);
            return settled == kWaitCancelled ? 1 : 0;
        }
        LWaitResult waited = job.Sleep(1000);
        if (waited != kWaitDone)
            return int(waited);
        progress += 1.0 / 60;
        job.SetProgress(progress);
    }
    return IsRelatedProgramInstalled(program, currentRootOnly) ? 0 : 2;
}
