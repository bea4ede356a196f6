// A desktop start of the program's entry with the real main frame and instance window (of a
// class of this test's own):
// entry_instance <output file> <go event>. It waits for the go event so that two copies start
// at the same moment, then runs the entry. The copy that starts the desktop runs the frame's
// main loop (which makes the instance window titled "Corvane"
// and releases the start-up lock) until the activation request brings its window to the front;
// it writes "activated" or "not activated". The copy that finds the window writes "posted".
#include "crm/app/CorvaneEntry.h"
#include "quarn/ui/frame/LMainFrame.h"
#include "support/FrameWindow.h"
#include "support/HelperArgs.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"

namespace {

// Starts of this test find each other, never a frame of another test.
const LInstanceWindowIdentity kHelperIdentity = {L"CorvaneDesktopStart_Instance",
                                                 L"CorvaneDesktopStart_Chain", L"Corvane"};

class HelperFrame : public LMainFrame {
public:
    HWND CreateFrameWindow() override { return CreateFrameWindowFromTemplate(this); }
    void ShowTrayMenu() override {}
    void OnSize(int, int) override {}
    void BringToFront() override {
        LMainFrame::BringToFront();
        activated = IsWindowVisible(m_window) != FALSE;
        PostMessageW(m_window, kExitRequestMessage, 0, 0);
    }
    bool activated = false;
};

void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) {
    PostQuitMessage(0);
}

class FrameDesktop : public EntryHandlers {
public:
    void GuiMain() override {
        ranDesktop = true;
        HelperFrame frame;
        frame.instanceIdentity = &kHelperIdentity;
        SetTimer(nullptr, 0, 20000, GiveUp);
        RunMainWindow(&frame, false);
        activated = frame.activated;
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
    // The frame's settings and usage counts stay out of the prefix's own.
    RegistrySandbox sandbox;
    TestFolder temp;
    SetEnvironmentVariableW(L"TMP", temp.Path());
    FrameDesktop desktop;
    int code =
        CorvaneEntry(desktop, kHelperIdentity).Run(GetModuleHandleW(nullptr), GetCommandLineW());
    const char* outcome = !desktop.ranDesktop ? "posted"
                          : desktop.activated ? "activated"
                                              : "not activated";
    WriteFileBytes(args.argv[1], outcome);
    return code;
}
