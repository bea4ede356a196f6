#pragma once
// Install-on-demand work on the GUI thread: under a progress dialog, or with none open.

#include "quarn/threads/LJobContext.h"

#include <windows.h>

#include <functional>

// Runs the work inside a progress dialog with that title over the owner and answers the
// work's result (0 done, 1 cancelled, 2 failed); 2 when the dialog could not open. A shell
// icon (shell32's icon of that index; -1 for none) makes it the install-on-demand download:
// that icon, and the download's own title in place of title.
int RunInProgressDialog(HWND owner, const wchar_t* title,
                        const std::function<int(LJobContext&)>& work, int shellIcon = -1);

// For waits on the GUI thread with no progress dialog open: every sleep keeps the thread's
// messages flowing, and the wait is cancelled once the thread is asked to quit (the quit is
// posted again, so the thread's own loop still ends).
class LPumpingJobContext : public LPlainJobContext {
public:
    bool IsCancelled() override { return m_quit; }
    LWaitResult Sleep(DWORD milliseconds) override;

private:
    bool m_quit = false;
};
