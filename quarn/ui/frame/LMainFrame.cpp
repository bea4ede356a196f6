#include "quarn/ui/frame/LMainFrame.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/install/BackgroundService.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/InstanceWindow.h"
#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/frame/CommandUsage.h"
#include "quarn/ui/frame/FrameAddresses.h"
#include "quarn/ui/frame/FrameMenus.h"
#include "quarn/ui/frame/HotkeyNames.h"

#include <shellapi.h>

namespace {

volatile LONG g_runPhase = kRunPhaseGlobalInit;
volatile LONG g_lastCommand = 0;
volatile LONG g_dispatchedMessage = 0;

constexpr wchar_t kTrayTip[] = L"Corvane Customer Database";
constexpr wchar_t kPlacementSection[] = L"MainWindow";

NOTIFYICONDATAW TrayIconData(HWND window) {
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = kTrayIconId;
    return data;
}

} // namespace

void SetFrameRunPhase(LONG phase) {
    InterlockedExchange(&g_runPhase, phase);
}

LONG GetRunPhase() {
    return g_runPhase;
}
LONG GetLastFrameCommand() {
    return g_lastCommand;
}

UINT GetFrameDispatchedMessage() {
    return UINT(g_dispatchedMessage);
}

void SetFrameDispatchedMessage(UINT message) {
    InterlockedExchange(&g_dispatchedMessage, LONG(message));
}

LFrameGlyphs::LFrameGlyphs() {
    icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                         MAKEINTRESOURCEW(kFrameGlyphIconId), IMAGE_ICON, 14, 14,
                                         LR_DEFAULTCOLOR));
}

LFrameGlyphs::~LFrameGlyphs() {
    if (icon)
        DestroyIcon(icon);
}

LMainFrame::LMainFrame() {
    SetHotkeyNamer(GetHotkeyDisplayName);
    LoadUsageCounts();
    GetProductHomePage(m_homePage);
    UrlEncodeInto(m_homePageEncoded, m_homePage);
    m_taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");
}

LMainFrame::~LMainFrame() {
    // The task dialog library that message boxes keep loaded goes with the frame.
    FreeTaskDialogLibrary();
    parts.pushNotify->SignalStop();
    // The frame's own WM_DESTROY must still run (tray icon, placement) while it is whole.
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    if (m_trayIcon)
        DestroyIcon(m_trayIcon);
}

void LMainFrame::EndDialog(INT_PTR) {}

HMENU LMainFrame::GetMenu(HWND window) {
    if (HMENU menu = m_commandBar.GetWindowMenu())
        return menu;
    return ::GetMenu(window);
}

HMENU LMainFrame::GetFrameMenu() {
    return GetMenu(m_window);
}

bool LMainFrame::UsesVistaStyle() {
    unsigned major = 0, minor = 0;
    GetWindowsVersion(&major, &minor);
    return major == 6 && minor <= 1;
}

void LMainFrame::HideToTray() {
    ShowWindow(m_window, SW_HIDE);
}

void LMainFrame::BringToFront() {
    ShowWindow(m_window, IsZoomed(m_window) ? SW_MAXIMIZE : SW_RESTORE);
    SetForegroundWindow(m_window);
    parts.scheduledTasks->DeleteScheduledTask(L"LikeSurvey");
    parts.crashReports->OfferCrashReport(m_window);
}

HWND LMainFrame::CreateFrameWindow() {
    return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), nullptr,
                              LWindow::DialogProc, reinterpret_cast<LPARAM>(this));
}

void LMainFrame::SetAcceleratorTable(const LShortcut* table, int count) {
    m_accelerators = table;
    m_acceleratorCount = count;
}

void LMainFrame::GetMinTrackSize(int* width, int* height) {
    *width = minimumWidth;
    *height = minimumHeight;
    if (parts.infoBar->IsShown() && m_window)
        *height += DluToPixelsY(kInfoBarHeightDlu);
}

bool LMainFrame::AddTrayIcon() {
    NOTIFYICONDATAW data = TrayIconData(m_window);
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayCallbackMessage;
    if (!m_trayIcon)
        m_trayIcon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                   MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON, 16,
                                                   16, LR_DEFAULTCOLOR));
    data.hIcon = m_trayIcon;
    FormatEscaped(data.szTip, sizeof data.szTip / sizeof data.szTip[0], L"%s", kTrayTip);
    m_trayIconAdded = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    return m_trayIconAdded;
}

void LMainFrame::RemoveTrayIcon() {
    NOTIFYICONDATAW data = TrayIconData(m_window);
    Shell_NotifyIconW(NIM_DELETE, &data);
    m_trayIconAdded = false;
    if (m_trayIcon) {
        DestroyIcon(m_trayIcon);
        m_trayIcon = nullptr;
    }
}

void LMainFrame::SaveUsageCounts() {
    if (!m_sessionEnding)
        parts.feedback->ShowUsagePrompts(m_window);
    WriteUsageCounts();
}

void LMainFrame::SavePlacement() {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(m_window, &placement))
        return;
    const RECT& normal = placement.rcNormalPosition;
    int height = normal.bottom - normal.top;
    if (parts.infoBar->IsShown())
        height -= DluToPixelsY(kInfoBarHeightDlu);
    WriteUserSettingInt(kPlacementSection, L"X", normal.left);
    WriteUserSettingInt(kPlacementSection, L"Y", normal.top);
    WriteUserSettingInt(kPlacementSection, L"Width", normal.right - normal.left);
    WriteUserSettingInt(kPlacementSection, L"Height", height);
    WriteUserSettingBool(kPlacementSection, L"Maximized", IsZoomed(m_window) != FALSE);
}

void LMainFrame::InitialiseFrame() {
    SetWindowIcons(m_window, kProgramIconId);
    // Adding the icon waits for the shell to take it (25-90 ms under Wine); the window need not
    // wait for that before it shows.
    PostMessageW(m_window, kAddTrayIconMessage, 0, 0);
    CreateStatusBar(m_window, &m_statusBar);
    // The window takes its opening size before its content is made, so the content is laid
    // out once, not again when the placement is restored before the window shows.
    ReadOpeningRect();
    SetWindowPos(m_window, nullptr, 0, 0, m_openingRect.right - m_openingRect.left,
                 m_openingRect.bottom - m_openingRect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (HMENU system = GetSystemMenu(m_window, FALSE)) {
        ModifyMenuW(system, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE,
                    L"Exit (Close to Tray)\tAlt+F4");
        AppendMenuW(system, MF_STRING, kCmdExitTurnOff, L"Exit (Turn Off)");
    }
    parts.pushNotify->SetOwnerWindow(m_window);
    if (ReadSettingInt(L"Settings", L"Runs", 0) > 1)
        parts.pushNotify->Start(THREAD_PRIORITY_LOWEST);
    parts.crashReports->CheckAbnormalTermination();
    SetFrameRunPhase(kRunPhaseInitialised);
}

bool LMainFrame::IsNestedRequest(UINT message) const {
    if (IsFrameBusy())
        return true;
    // A posted request reaches the frame from the outer loop as the message it hands on;
    // arriving while that loop is busy with another message, it came from a nested loop.
    return m_outerMessage &&
           !(m_outerMessage->hwnd == m_window && m_outerMessage->message == message);
}

void LMainFrame::RequestDestroy(UINT message, bool stopService) {
    if (!m_window)
        return;
    if (IsNestedRequest(message)) {
        m_destroyPending = true;
        m_stopServicePending = m_stopServicePending || stopService;
        return;
    }
    if (stopService)
        StopBackgroundService();
    DestroyWindow(m_window);
}

void LMainFrame::RunDeferredDestroy() {
    if (!m_destroyPending || IsFrameBusy() || !m_window)
        return;
    m_destroyPending = false;
    if (m_stopServicePending)
        StopBackgroundService();
    m_stopServicePending = false;
    DestroyWindow(m_window);
}

void LMainFrame::EnforceMinimumWidth(WINDOWPOS* position) {
    if ((position->flags & SWP_NOSIZE) || IsIconic(m_window))
        return;
    int minWidth = 0, minHeight = 0;
    GetMinTrackSize(&minWidth, &minHeight);
    RECT current;
    GetWindowRect(m_window, &current);
    if (position->cx < minWidth) {
        // A drag of the left edge to the right keeps the right edge where it is.
        if (!(position->flags & SWP_NOMOVE) && position->x > current.left)
            position->x = position->x + position->cx - minWidth;
        position->cx = minWidth;
    }
    if (position->cy < minHeight)
        position->cy = minHeight;
}

void LMainFrame::EnforceMinimumTrackSize(WPARAM edge, RECT* rect) {
    int minWidth = 0, minHeight = 0;
    GetMinTrackSize(&minWidth, &minHeight);
    if (rect->right - rect->left < minWidth) {
        if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
            rect->left = rect->right - minWidth;
        else
            rect->right = rect->left + minWidth;
    }
    if (rect->bottom - rect->top < minHeight) {
        if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT)
            rect->top = rect->bottom - minHeight;
        else
            rect->bottom = rect->top + minHeight;
    }
}

void LMainFrame::OnTrayCallback(LPARAM mouseMessage) {
    switch (UINT(mouseMessage)) {
    case WM_CONTEXTMENU:
    case WM_RBUTTONUP:
        ShowTrayMenu();
        break;
    case WM_LBUTTONUP:
        BringToFront();
        break;
    case NIN_BALLOONUSERCLICK:
        OnTrayBalloonClick();
        break;
    default:
        break;
    }
}

INT_PTR LMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    m_commandBar.OnFrameMessage(message, wParam);
    switch (message) {
    case WM_DESTROY:
        if (m_trayIconAdded)
            RemoveTrayIcon();
        parts.crashReports->DeleteRunLockFile();
        SetFrameRunPhase(kRunPhaseDestroying);
        SavePlacement();
        SaveUsageCounts();
        PostQuitMessage(0);
        return LWindow::WindowProc(message, wParam, lParam);
    case WM_SIZE:
        if (wParam == SIZE_RESTORED) {
            FLASHWINFO flash = {sizeof flash, m_window, FLASHW_STOP, 0, 0};
            FlashWindowEx(&flash);
        }
        if (wParam != SIZE_MINIMIZED && !m_initialising)
            OnSize(LOWORD(lParam), HIWORD(lParam));
        return LWindow::WindowProc(message, wParam, lParam);
    case WM_CLOSE:
        HideToTray();
        return TRUE;
    case WM_ENDSESSION:
        if (!wParam)
            return FALSE;
        m_sessionEnding = true;
        if (IsNestedRequest(message)) {
            // Objects are still in use under a running job: save what must survive the end of
            // the session now, and destroy the window once the job has returned.
            SavePendingEdit();
            SavePlacement();
            SaveUsageCounts();
        } else {
            SavePendingEdit();
        }
        RequestDestroy(message, false);
        return FALSE;
    case WM_WINDOWPOSCHANGING:
        EnforceMinimumWidth(reinterpret_cast<WINDOWPOS*>(lParam));
        return LWindow::WindowProc(message, wParam, lParam);
    case WM_SIZING:
        EnforceMinimumTrackSize(wParam, reinterpret_cast<RECT*>(lParam));
        LWindow::WindowProc(message, wParam, lParam);
        return TRUE;
    case WM_INITDIALOG:
        InitialiseFrame();
        return LWindow::WindowProc(message, wParam, lParam);
    case WM_COMMAND: {
        INT_PTR hooked = DispatchMessageHooks(message, wParam, lParam);
        if (hooked != 0)
            return hooked;
        LONG previous = g_runPhase;
        SetFrameRunPhase(LOWORD(wParam));
        OnFrameCommand(wParam, HIWORD(wParam));
        if (previous == kRunPhaseLoop)
            InterlockedExchange(&g_lastCommand, LOWORD(wParam));
        SetFrameRunPhase(previous);
        if (m_window)
            UpdateControls();
        return TRUE;
    }
    case WM_SYSCOMMAND:
        if (wParam == kCmdExitTurnOff) {
            PostMessageW(m_window, WM_COMMAND, kCmdExitTurnOff, 0);
            return TRUE;
        }
        return LWindow::WindowProc(message, wParam, lParam);
    case kExitRequestMessage:
        RequestDestroy(message, true);
        return TRUE;
    case kTrayCallbackMessage:
        if (!m_initialising)
            OnTrayCallback(lParam);
        return TRUE;
    case kActivationRequestMessage:
        BringToFront();
        return TRUE;
    case kAddTrayIconMessage:
        if (!m_trayIconAdded)
            AddTrayIcon();
        return TRUE;
    default:
        if (message == m_taskbarCreatedMessage && m_taskbarCreatedMessage) {
            RemoveTrayIcon();
            AddTrayIcon();
            return TRUE;
        }
        return LWindow::WindowProc(message, wParam, lParam);
    }
}
