#include "crm/suite/ComponentDownloadDialog.h"

#include "quarn/install/ComponentProgress.h"

int RunComponentDownload(HWND owner, const ComponentDownloadArgs& args) {
    return RunInProgressDialog(
        owner, args.title,
        [&](LJobContext& job) {
            return GetCompanionDownloads().DownloadAndRunComponent(nullptr, job, args.setupName,
                                                                   false, args.source);
        },
        args.shellIcon);
}
