#include "crm/extras/RelatedInstallTray.h"

#include "crm/extras/RelatedInstallJob.h"
#include "crm/extras/RelatedPrograms.h"
#include "crm/extras/RelatedStartDialog.h"
#include "crm/suite/WindowedMode.h"
#include "quarn/system/InstanceWindow.h"
#include "quarn/threads/LThread.h"
#include "quarn/ui/DialogTemplate.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/frame/InstanceWindows.h"

#include <shellapi.h>

#include <wchar.h>

#include <memory>

namespace {

constexpr wchar_t kTrayTitle[] = L"Related Install Tray";
constexpr wchar_t kTrayTip[] = L"Corvane Customer Database Installer";
constexpr wchar_t kReadyBalloon[] =
    L"Your related programs and extras have been installed and are ready to try. Click here.";
constexpr UINT kTrayIconId = 1;
constexpr UINT kInstalledMessage = WM_APP + 1;
constexpr UINT kBalloonMessage = WM_APP + 2;
constexpr UINT kStartMessage = WM_APP + 3;
constexpr UINT kBalloonMs = 15000;
// The reminders: 10 minutes, doubling up to 80, then one more after 90.
constexpr DWORD kReminderWaits[] = {600000, 1200000, 2400000, 4800000, 5400000};

class RelatedInstallWorker : public LThread {
public:
    RelatedInstallWorker(HWND tray, HANDLE click) : LThread("RlIn"), m_tray(tray), m_click(click) {}
    ~RelatedInstallWorker() override { Stop(); }

protected:
    void Run() override {
        RelatedInstallOutcome outcome = InstallChosenRelatedPrograms(*this, nullptr, true);
        if (outcome.cancelled || IsCancelled())
            return;
        if (outcome.installed > 0) {
            PostMessageW(m_tray, kInstalledMessage, 0, 0);
            for (DWORD wait : kReminderWaits) {
                LWaitResult result = Wait(m_click, wait);
                if (result == kWaitCancelled || IsCancelled())
                    return;
                if (result == kWaitDone)
                    break;
                PostMessageW(m_tray, kBalloonMessage, 0, 0);
            }
        }
        // Nothing installed leaves nothing to try: the tray just ends.
        PostMessageW(m_tray, kStartMessage, WPARAM(outcome.installed), 0);
    }

private:
    HWND m_tray;
    HANDLE m_click;
};

class RelatedInstallTray : public LModelessDialog {
public:
    RelatedInstallTray() { m_click = CreateEventW(nullptr, TRUE, FALSE, nullptr); }
    ~RelatedInstallTray() override {
        m_worker.reset();
        if (m_chain)
            DestroyWindow(m_chain);
        CloseHandle(m_click);
    }

    void OnInitDialog() override {
        SetWindowTextW(m_window, kTrayTitle);
        if (CreateInstanceWindow(&m_chain, m_window, kCorvaneInstance.chainClass))
            SetInstanceWindowOwner(m_chain, m_window);
        AddIcon();
        m_worker = std::make_unique<RelatedInstallWorker>(m_window, m_click);
        m_worker->Start(THREAD_PRIORITY_LOWEST);
    }
    void OnDestroy() override {
        RemoveIcon();
        // The worker sees its stop event and ends; it posts to a window that is gone.
        if (m_worker)
            m_worker->Stop();
        // The tray's loop is the mode's own: it ends with the window.
        PostQuitMessage(0);
    }
    void OnCommand(WPARAM wParam, UINT) override {
        switch (LOWORD(wParam)) {
        case kTrayInstallToolsCommand:
            SetEvent(m_click);
            break;
        case kTrayExitCommand:
            Close();
            break;
        default:
            break;
        }
    }
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case kInstalledMessage:
            m_installed = true;
            return TRUE;
        case kBalloonMessage:
            ShowBalloon();
            return TRUE;
        case kStartMessage:
            RemoveIcon();
            if (wParam > 0)
                ShowRelatedProgramsStart(nullptr);
            Close();
            return TRUE;
        case kRelatedTrayCallback:
            OnTrayMessage(static_cast<UINT>(lParam));
            return TRUE;
        default:
            return LModelessDialog::WindowProc(message, wParam, lParam);
        }
    }
    bool IsInstalled() const { return m_installed; }

private:
    NOTIFYICONDATAW IconData() const {
        NOTIFYICONDATAW data = {};
        data.cbSize = sizeof data;
        data.hWnd = m_window;
        data.uID = kTrayIconId;
        return data;
    }
    void AddIcon() {
        NOTIFYICONDATAW data = IconData();
        data.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
        data.uCallbackMessage = kRelatedTrayCallback;
        data.hIcon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1),
                                                   IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
        wcsncpy(data.szTip, kTrayTip, ARRAYSIZE(data.szTip) - 1);
        m_iconShown = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
        if (data.hIcon)
            DestroyIcon(data.hIcon);
    }
    void RemoveIcon() {
        if (!m_iconShown)
            return;
        NOTIFYICONDATAW data = IconData();
        Shell_NotifyIconW(NIM_DELETE, &data);
        m_iconShown = false;
    }
    void ShowBalloon() {
        NOTIFYICONDATAW data = IconData();
        data.uFlags = NIF_INFO;
        data.uTimeout = kBalloonMs;
        data.dwInfoFlags = NIIF_INFO;
        wcsncpy(data.szInfo, kReadyBalloon, ARRAYSIZE(data.szInfo) - 1);
        wcsncpy(data.szInfoTitle, kTrayTip, ARRAYSIZE(data.szInfoTitle) - 1);
        Shell_NotifyIconW(NIM_MODIFY, &data);
    }
    void OnTrayMessage(UINT mouse) {
        if (mouse == NIN_BALLOONUSERCLICK) {
            SetEvent(m_click);
        } else if (mouse == WM_RBUTTONUP || mouse == WM_CONTEXTMENU) {
            ShowMenu();
        }
    }
    void ShowMenu() {
        HMENU menu = CreatePopupMenu();
        if (m_installed)
            AppendMenuW(menu, MF_STRING, kTrayInstallToolsCommand,
                        L"&Install Optional Tools and Extras...");
        else
            AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, L"Waiting for related programs to install");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kTrayExitCommand, L"Exit");
        SetMenuDefaultItem(menu, m_installed ? kTrayInstallToolsCommand : kTrayExitCommand, FALSE);
        POINT cursor;
        GetCursorPos(&cursor);
        SetForegroundWindow(m_window);
        TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, m_window, nullptr);
        PostMessageW(m_window, WM_NULL, 0, 0);
        DestroyMenu(menu);
    }

    HANDLE m_click;
    HWND m_chain = nullptr;
    bool m_iconShown = false;
    bool m_installed = false;
    std::unique_ptr<RelatedInstallWorker> m_worker;
};

} // namespace

void RunRelatedProgramsInstall(const wchar_t* maskText) {
    uint32_t mask = ParseRelatedMask(maskText);
    if (mask == 0)
        return;
    ChosenRelatedMask() = mask;
    HGLOBAL block = nullptr;
    if (!BuildDialogTemplate(WS_POPUP | WS_CAPTION, &block, 100, 40, kTrayTitle, WS_EX_TOOLWINDOW))
        return;
    RelatedInstallTray tray;
    HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                             static_cast<DLGTEMPLATE*>(GlobalLock(block)), nullptr,
                                             LWindow::DialogProc, reinterpret_cast<LPARAM>(&tray));
    GlobalUnlock(block);
    GlobalFree(block);
    if (!window)
        return;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

void RunRelatedInstallMode(const wchar_t* maskText) {
    WindowedModeScope scope;
    RunRelatedProgramsInstall(maskText);
}
