#include "quarn/install/OpenSslComponent.h"

#include "quarn/install/ComponentDownload.h"
#include "quarn/install/ComponentRecords.h"
#include "quarn/system/ProcessGlobals.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/threads/LGlobalMutex.h"

#include <cwchar>

bool EnsureOpenSslComponent(LJobContext& job, wchar_t* folder, size_t capacity) {
    {
        LGlobalMutex mutex(kOpenSslComponent);
        if (!mutex.Lock(INFINITE, &job))
            return false;
        // Whoever held the mutex before may have installed it meanwhile.
        if (FindOpenSslComponent(folder, capacity))
            return true;
        DownloadAndRunComponent(nullptr, job, kOpenSslComponent, ComponentsInstallElevated(),
                                InstallSourceCode(kInstallByComponent));
    }
    if (FindOpenSslComponent(folder, capacity))
        return true;
    if (job.IsCancelled())
        return false;
    if (IsServiceMode()) {
        job.ShowError(L"An install-on-demand component could not be installed automatically. "
                      L"Please speak to your Corvane Customer Database administrator.");
        return false;
    }
    wchar_t url[512];
    ComponentPageUrl(kOpenSslComponent, url, 512);
    ShellOpenFile(url);
    ReportJobErrorF(job,
                    L"An install-on-demand component could not be installed automatically. "
                    L"Please run it from the URL below then try again.\r\n   %s",
                    url);
    return false;
}

bool LOpenSslComponentStore::FindOpenSslComponent(wchar_t* folder, size_t capacity) {
    return ::FindOpenSslComponent(folder, capacity);
}

bool LOpenSslComponentStore::EnsureOpenSslComponent(LJobContext& job, wchar_t* folder,
                                                    size_t capacity) {
    return ::EnsureOpenSslComponent(job, folder, capacity);
}

LOpenSslComponentStore& GetOpenSslComponentStore() {
    static LOpenSslComponentStore store;
    return store;
}
