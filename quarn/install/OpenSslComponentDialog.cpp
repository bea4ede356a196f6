#include "quarn/install/ComponentDownload.h"
#include "quarn/install/ComponentProgress.h"
#include "quarn/install/ComponentRecords.h"
#include "quarn/install/OpenSslComponent.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/ui/MessageBoxes.h"

#include <cwchar>

bool EnsureOpenSslComponentWithDialog(wchar_t* folder, size_t capacity, HWND owner) {
    bool elevate = ComponentsInstallElevated();
    int result = RunInProgressDialog(owner, L"Install-on-Demand", [&](LJobContext& job) {
        return DownloadAndRunComponent(nullptr, job, kOpenSslComponent, elevate,
                                       InstallSourceCode(kInstallByComponent));
    });
    if (result == 1)
        return false;
    if (FindOpenSslComponent(folder, capacity))
        return true;
    wchar_t url[512];
    ComponentPageUrl(kOpenSslComponent, url, 512);
    ShellOpenFile(url);
    wchar_t text[1024];
    swprintf(text, 1024,
             L"An install-on-demand component could not be installed automatically. Please run "
             L"it from the URL below then try again.\r\n\r\n   %ls",
             url);
    ShowErrorBox(owner, text, L"Install-on-Demand");
    return false;
}
