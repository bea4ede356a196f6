// A desktop start of the program's entry whose main window is a stand-in instance window:
// entry_instance <output file> <go event>. It waits for the go event so that two copies start
// at the same moment, then runs the entry. The copy that starts the desktop makes the window
// (class "VantorSoftware_InstanceWindow", title "Corvane"), releases the start-up lock as the
// run loop does and waits for the activation message; it writes "activated" or "not
// activated". The copy that finds the window writes "posted".
#include "crm/app/CorvaneEntry.h"
#include "quarn/system/StartupLock.h"
#include "support/HelperArgs.h"
#include "support/TestFolder.h"

namespace {

class StandInDesktop : public EntryHandlers {
public:
    void GuiMain() override {
        ranDesktop = true;
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kCorvaneInstance.windowClass;
        RegisterClassW(&wc);
        HWND window = CreateWindowExW(0, wc.lpszClassName, kCorvaneInstance.title, WS_POPUP, 0, 0,
                                      0, 0, nullptr, nullptr, wc.hInstance, nullptr);
        ReleaseStartupLock();
        DWORD start = GetTickCount();
        while (!activated && GetTickCount() - start < 20000) {
            MSG msg;
            while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) {
                if (msg.message == kActivateInstanceMessage)
                    activated = true;
                DispatchMessageW(&msg);
            }
            Sleep(10);
        }
        DestroyWindow(window);
    }

    bool ranDesktop = false;
    bool activated = false;
};

} // namespace

int main() {
    HelperArgs args;
    if (args.argc < 3)
        return 2;
    HANDLE go = OpenEventW(SYNCHRONIZE, FALSE, args.argv[2]);
    if (!go || WaitForSingleObject(go, 30000) != WAIT_OBJECT_0)
        return 3;
    StandInDesktop desktop;
    int code = CorvaneEntry(desktop).Run(GetModuleHandleW(nullptr), GetCommandLineW());
    const char* outcome = !desktop.ranDesktop ? "posted"
                          : desktop.activated ? "activated"
                                              : "not activated";
    WriteFileBytes(args.argv[1], outcome);
    return code;
}
