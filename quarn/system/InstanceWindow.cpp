#include "quarn/system/InstanceWindow.h"

const LInstanceWindowIdentity kCorvaneInstance = {L"VantorSoftware_InstanceWindow",
                                                  L"VantorSoftware_InstanceChain", L"Corvane"};
const wchar_t kUninstallInstanceClass[] = L"VantorSoftware_InstanceUninst";

namespace {

LBackgroundServiceStopper* g_serviceStopper = nullptr;

constexpr int kCloseRounds = 18;
constexpr DWORD kCloseRoundMs = 300;
constexpr DWORD kAfterCloseMs = 500;

void PostClose(HWND window) {
    PostMessageW(window, kAboutToCloseMessage, 0, 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
}

} // namespace

HWND FindInstanceWindow(const LInstanceWindowIdentity& identity) {
    return FindWindowW(identity.windowClass, identity.title);
}

void SetBackgroundServiceStopper(LBackgroundServiceStopper* stopper) {
    g_serviceStopper = stopper;
}

bool CloseRunningInstances(const LInstanceWindowIdentity& identity) {
    bool closedSomething = false;
    for (int round = 0; round < kCloseRounds; ++round) {
        HWND found = FindInstanceWindow(identity);
        if (!found)
            found = FindWindowW(identity.chainClass, identity.title);
        if (!found)
            break;
        HWND mainWindow = reinterpret_cast<HWND>(GetWindowLongPtrW(found, GWLP_USERDATA));
        if (mainWindow && IsWindow(mainWindow))
            PostClose(mainWindow);
        PostClose(found);
        Sleep(kCloseRoundMs);
        closedSomething = true;
    }
    bool serviceWasRunning = g_serviceStopper && g_serviceStopper->StopBackgroundService();
    if (serviceWasRunning || closedSomething)
        Sleep(kAfterCloseMs);
    return true;
}
