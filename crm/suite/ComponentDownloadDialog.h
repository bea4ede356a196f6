#pragma once
// The progress dialog that downloads and runs one of the maker's setups through the
// install-on-demand components.

#include "quarn/install/CompanionDownloads.h"

#include <windows.h>

struct ComponentDownloadArgs {
    const wchar_t* title = L"Install Program";
    const wchar_t* setupName = L"";
    // The two-letter code that tells the setup who started it.
    const wchar_t* source = L"";
    // shell32's icon of that index in the dialog; -1 for the dialog's own.
    int shellIcon = -1;
};

// Runs the dialog over the owner and answers the download's result (kComponentFailed when
// the dialog could not open).
int RunComponentDownload(HWND owner, const ComponentDownloadArgs& args);
