#pragma once
// A wizard page with status lines and a progress bar that runs its job when it is shown and is
// the job's context, like the progress dialog but without the taskbar.

#include "quarn/threads/LJobContext.h"
#include "quarn/ui/pages/LWizardPage.h"

class LProgressPage : public LWizardPage, public LJobContext {
public:
    // Ids of the page's own controls; a third status line only when its id is not 0.
    LProgressPage(int status1Id, int status2Id, int status3Id, int barId);

    // Cancel asks the job to stop and lets the wizard close.
    bool ValidateCancel() override;
    // Clears the cancelled flag and starts the job from a timer once the page shows.
    void OnSetActive() override;
    void OnKillActive() override;
    // True when cancelled or the window is gone, false when the queue ran empty.
    bool PumpMessages() override;
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The work, started by timer 100 after the page was activated.
    virtual void RunJob() = 0;

    bool IsCancelled() override { return PumpMessages(); }
    LWaitResult Sleep(DWORD milliseconds) override;
    LWaitResult Wait(HANDLE handle, DWORD milliseconds) override;
    LWaitResult WaitMany(const LWaitHandles& handles, DWORD milliseconds) override;
    void ShowError(const wchar_t* text) override;
    void SetStatus(const wchar_t* text, int line) override;
    void SetProgress(double fraction) override;
    void MarqueeOn() override;
    void MarqueeOff() override;

    static constexpr UINT_PTR kStartTimer = 100;

private:
    int m_statusIds[3];
    int m_barId;
    bool m_cancelled = false;
};
