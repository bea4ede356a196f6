// The desktop's main loop: the instance window, the main window and its placement, the key
// routing of the message loop, and the end of the run.
#include "quarn/settings/Settings.h"
#include "quarn/system/StartupLock.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/ui/frame/InstanceWindows.h"
#include "quarn/ui/frame/LMainFrame.h"
#include "quarn/ui/frame/MainWindowPlacement.h"

#include <cwchar>
#include <ctime>

namespace {

constexpr wchar_t kSection[] = L"MainWindow";

// The install date (seconds since 1970) lies more than 30 seconds back.
bool InstalledMoreThan30SecondsAgo() {
    wchar_t text[kSettingTextSize];
    ReadSetting(L"Settings", L"InstallDate", L"", text);
    long long installed = _wtoi64(text);
    return installed > 0 && static_cast<long long>(time(nullptr)) - installed > 30;
}

void RestorePlacement(LMainFrame* frame, HWND window, bool startMinimised) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    placement.flags = 0;
    placement.showCmd = startMinimised ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    if (!startMinimised && ReadUserSettingBool(kSection, L"Maximized", false)) {
        placement.showCmd = SW_SHOWMAXIMIZED;
        SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | WS_MAXIMIZE);
    }
    if (IsLogonStart())
        placement.showCmd = SW_HIDE;
    placement.rcNormalPosition = frame->OpeningRect();
    SetWindowPlacement(window, &placement);
}

} // namespace

void LMainFrame::ReadOpeningRect() {
    LFramePlacementInput input;
    input.minimumWidth = DluToPixelsX(kFrameMinWidthDlu);
    input.minimumHeight = DluToPixelsY(kFrameMinHeightDlu);
    input.defaultWidth = DluToPixelsX(kFrameDefaultWidthDlu);
    input.defaultHeight = DluToPixelsY(kFrameDefaultHeightDlu);
    input.storedWidth = ReadUserSettingInt(kSection, L"Width", 0);
    input.storedHeight = ReadUserSettingInt(kSection, L"Height", 0);
    input.hasStoredHeight = UserSettingExists(kSection, L"Height");
    input.hasStoredPosition =
        UserSettingExists(kSection, L"X") && UserSettingExists(kSection, L"Y");
    input.storedX = ReadUserSettingInt(kSection, L"X", 0);
    input.storedY = ReadUserSettingInt(kSection, L"Y", 0);
    minimumWidth = input.minimumWidth;
    minimumHeight = input.minimumHeight;
    m_openingRect = ComputeMainWindowRect(input);
}

void RunMainWindow(LMainFrame* frame, bool startMinimised) {
    if (InstalledMoreThan30SecondsAgo())
        frame->parts.scheduledTasks->DeleteScheduledTask(L"SevenDays");
    HWND instanceWindow = nullptr;
    CreateInstanceWindow(&instanceWindow, nullptr, frame->instanceIdentity->windowClass);
    HWND window = frame->CreateFrameWindow();
    if (!window) {
        if (instanceWindow)
            DestroyWindow(instanceWindow);
        return;
    }
    if (instanceWindow)
        SetInstanceWindowOwner(instanceWindow, window);
    frame->parts.infoBar->Create(window);
    RestorePlacement(frame, window, startMinimised);
    frame->parts.crashReports->OfferCrashReport(window);
    ReleaseStartupLock();
    if (!IsLogonStart())
        frame->parts.scheduledTasks->DeleteScheduledTask(L"LikeSurvey");

    SetFrameRunPhase(kRunPhaseLoop);
    MSG msg;
    while (frame->Handle() && IsWindow(window)) {
        if (GetMessageW(&msg, nullptr, 0, 0) != 1) {
            // WM_QUIT or an error: the window goes (once nothing runs under it).
            frame->RequestDestroy(WM_QUIT, false);
            frame->RunDeferredDestroy();
            continue;
        }
        frame->m_outerMessage = &msg;
        SetFrameDispatchedMessage(msg.message);
        bool isKey = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP ||
                     msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP;
        if (isKey && frame->CommandBar().PreTranslateKey(msg.message, UINT(msg.wParam))) {
            // handled by the command bar
        } else if (frame->PreTranslate(window, msg.message, msg.wParam, msg.lParam)) {
            if (frame->Handle())
                frame->UpdateControls();
        } else if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        frame->m_outerMessage = nullptr;
        frame->RunDeferredDestroy();
    }
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    frame->parts.pushNotify->SetOwnerWindow(nullptr);
    frame->parts.pushNotify->SignalStop();
    SetFrameRunPhase(kRunPhaseEnded);
    if (instanceWindow)
        DestroyWindow(instanceWindow);
}
