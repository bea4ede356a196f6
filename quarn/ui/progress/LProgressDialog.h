#pragma once
// A small modeless progress window for long operations on the GUI thread: two status lines, a
// progress bar mirrored on the taskbar button, and Cancel. It is the job context of the job it
// runs: every wait and cancellation test keeps the GUI thread's messages flowing, and the frame
// counts as busy while the window is open.

#include "quarn/threads/LJobContext.h"
#include "quarn/ui/LBackgroundPainter.h"
#include "quarn/ui/LThemeApi.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/frame/LFrameBusyScope.h"

#include <shobjidl.h>

#include <optional>

// Controls of the progress window.
enum LProgressControl {
    kProgressIcon = 100,
    kProgressStatus1 = 101,
    kProgressStatus2 = 102,
    kProgressBar = 103,
    kProgressPercent = 104,
    kProgressTimeLeft = 105,
    kProgressSeparator = 106,
    kProgressFooter = 107,
};

class LProgressDialog;

// Paints the dialog: the wizard's content area above the separator, button face below.
class LProgressPainter : public LDialogPainter {
public:
    explicit LProgressPainter(LProgressDialog* dialog) : m_dialog(dialog) {}
    void Draw(const LCanvas& canvas) override;

private:
    LProgressDialog* m_dialog;
};

class LProgressDialog : public LModelessDialog, public LJobContext {
public:
    explicit LProgressDialog(const wchar_t* title);
    ~LProgressDialog() override;

    // The install-on-demand download: its own title and icon, whose ownership passes to the
    // dialog (the caller's handle is cleared).
    void ConstructWithIcon(HICON* icon);
    void SetPercentRow(bool shown) { m_percentRow = shown; }

    void OnInitDialog() override;
    void OnDestroy() override;
    bool ValidateOk() override { return true; }
    // Cancel only asks: the window stays until the job returns.
    bool ValidateCancel() override;
    bool PumpMessages() override;
    // The work, run on the calling thread while the window is open.
    virtual void RunJob() = 0;

    // False when the window already exists or cannot be made.
    bool Open(HWND owner);
    using LModelessDialog::Close;
    // Re-enables and activates the owner, then destroys the window.
    void Close(HWND owner);
    // Open, RunJob, Close.
    void Run(HWND owner);

    bool IsCancelled() override;
    LWaitResult Sleep(DWORD milliseconds) override;
    LWaitResult Wait(HANDLE handle, DWORD milliseconds) override;
    LWaitResult WaitMany(const LWaitHandles& handles, DWORD milliseconds) override;
    void ShowError(const wchar_t* text) override;
    void SetStatus(const wchar_t* text, int line) override;
    void SetProgress(double fraction) override;
    void MarqueeOn() override;
    void MarqueeOff() override;

    void DrawBackground(const LCanvas& canvas);
    bool HasTaskbarProgress() const { return m_taskbar != nullptr; }

private:
    void Layout();
    void CenterOverOwner();
    int MeasureLineHeight(HFONT font, int width);
    void SetTaskbarState(TBPFLAG state);

    LProgressPainter m_painter{this};
    const wchar_t* m_title;
    HICON m_icon = nullptr;
    bool m_ownsIcon = true;
    LFont m_statusFont;
    LFont m_boldFont;
    bool m_percentRow = false;
    bool m_cancelled = false;
    LThemeApi m_theme;
    HWND m_taskbarWindow = nullptr;
    bool m_comInitialised = false;
    ITaskbarList3* m_taskbar = nullptr;
    // Held from Open until the window is destroyed.
    std::optional<LFrameBusyScope> m_busy;
};
