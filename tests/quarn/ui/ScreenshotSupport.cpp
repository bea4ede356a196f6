#include "ScreenshotSupport.h"

#include "support/WindowTestSupport.h"

#include "quarn/base/TextConvert.h"

#include <stdio.h>
#include <stdlib.h>

bool SaveWindowScreenshot(HWND window, const char* name) {
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(300);
    bool saved = SaveScreenshot(name);
    const char* folder = getenv("CORVANE_ARTIFACTS");
    if (!saved && folder && *folder) {
        // The Linux program may still be writing when Wine's start returns.
        wchar_t path[1024];
        FormatStringW(path, 1024, L"Z:%hs/%hs.png", folder, name);
        saved =
            PumpUntil([&] { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }, 10000);
    }
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return saved;
}
