#pragma once
// A main frame as the program's main window builds it: a File menu, the Help menu, the command
// bar, a frame toolbar, the task pane and the status bar, laid out on every size change. It
// makes its window from an in-memory template, as the program's dialog resource is not here.

#include "quarn/ui/bars/LToolbar.h"
#include "quarn/ui/frame/LMainFrame.h"
#include "quarn/ui/taskpane/LExplorerBar.h"

#include <functional>
#include <vector>

extern const LCommandGroupEntry kTestGroups[];
extern const LShortcut kTestShortcuts[];
extern const int kTestShortcutCount;
extern const wchar_t* const kTestPaneGroups[];
extern const LExplorerLinkEntry kTestPaneLinks[];

class TestFrame : public LMainFrame {
public:
    HWND CreateFrameWindow() override;
    void OnInitDialog() override;
    void OnSize(int width, int height) override;
    void ShowTrayMenu() override { ++trayMenus; }
    void OnCommand(WPARAM wParam, UINT) override { commands.push_back(LOWORD(wParam)); }
    bool ValidateCancel() override { return allowExit; }

    LExplorerBar pane;
    LToolbar toolbar;
    LToolTipHolder toolTips;
    bool withToolbar = true;
    bool allowExit = true;
    int trayMenus = 0;
    std::vector<int> commands;
    std::function<void(TestFrame*)> onInit;
};

// Runs the frame's message loop; the action runs once the loop has run for the delay. A
// watchdog ends the loop after 20 seconds so that a failing test cannot hang.
void RunFrame(TestFrame* frame, std::function<void()> action, UINT delayMs = 300,
              bool startMinimised = false);
// The instance window of this process whose user data is the window, or null.
HWND FindOwnInstanceWindow(const wchar_t* className, HWND owner);
// Sends a left click at the client point of the window (down and up).
void ClickAt(HWND window, int x, int y);
