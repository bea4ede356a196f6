#include "quarn/ui/progress/LProgressPage.h"

#include "quarn/ui/progress/ProgressControls.h"

#include <commctrl.h>

LProgressPage::LProgressPage(int status1Id, int status2Id, int status3Id, int barId)
    : m_statusIds{status1Id, status2Id, status3Id}, m_barId(barId) {}

bool LProgressPage::ValidateCancel() {
    m_cancelled = true;
    return true;
}

void LProgressPage::OnSetActive() {
    m_cancelled = false;
    SetTimer(m_window, kStartTimer, 0, nullptr);
}

void LProgressPage::OnKillActive() {
    m_cancelled = true;
}

INT_PTR LProgressPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kStartTimer) {
        KillTimer(m_window, kStartTimer);
        RunJob();
        return TRUE;
    }
    return LWizardPage::WindowProc(message, wParam, lParam);
}

bool LProgressPage::PumpMessages() {
    MSG msg;
    while (!m_cancelled && m_window) {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            return false;
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));
            m_cancelled = true;
            break;
        }
        HWND sheet = GetParent(m_window);
        if (sheet && IsDialogMessageW(sheet, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

LWaitResult LProgressPage::Sleep(DWORD milliseconds) {
    if (m_cancelled)
        return kWaitCancelled;
    return WaitPumping(*this, nullptr, 0, milliseconds, kWaitDone);
}

LWaitResult LProgressPage::Wait(HANDLE handle, DWORD milliseconds) {
    if (m_cancelled)
        return kWaitCancelled;
    return WaitPumping(*this, &handle, 1, milliseconds, kWaitFailed);
}

LWaitResult LProgressPage::WaitMany(const LWaitHandles& handles, DWORD milliseconds) {
    if (m_cancelled)
        return kWaitCancelled;
    return WaitPumping(*this, handles.handles, handles.count, milliseconds, kWaitFailed);
}

void LProgressPage::ShowError(const wchar_t* text) {
    SendToItem(m_barId, PBM_SETSTATE, PBST_ERROR, 0);
    MessageBoxW(m_window, text, L"Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void LProgressPage::SetStatus(const wchar_t* text, int line) {
    if (line < 0 || line > 2 || m_statusIds[line] == 0)
        return;
    SetControlText(m_statusIds[line], text);
}

void LProgressPage::SetProgress(double fraction) {
    SetProgressBarFraction(Item(m_barId), fraction);
}

void LProgressPage::MarqueeOn() {
    SetProgressBarMarquee(Item(m_barId), true);
}

void LProgressPage::MarqueeOff() {
    SetProgressBarMarquee(Item(m_barId), false);
}
