#pragma once
// A progress dialog that downloads and runs one of the maker's setups through the
// install-on-demand components and keeps the result.

#include "quarn/install/CompanionDownloads.h"
#include "quarn/ui/progress/LProgressDialog.h"

struct ComponentDownloadArgs {
    const wchar_t* title = L"Install Program";
    const wchar_t* setupName = L"";
    // The two-letter code that tells the setup who started it.
    const wchar_t* source = L"";
    // shell32's icon of that index in the dialog; -1 for the dialog's own.
    int shellIcon = -1;
};

class ComponentDownloadDialog : public LProgressDialog {
public:
    explicit ComponentDownloadDialog(const ComponentDownloadArgs& args);
    void RunJob() override;
    // kComponentFailed until the job has run.
    int Result() const { return m_result; }

private:
    ComponentDownloadArgs m_args;
    int m_result = kComponentFailed;
};

// Runs the dialog over the owner and answers the job's result.
int RunComponentDownload(HWND owner, const ComponentDownloadArgs& args);
