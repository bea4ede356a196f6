#pragma once
// Base of the program's main window: a modeless dialog with a command bar, a tray icon that
// stays for the whole run, a status bar, the Help menu, the exit commands and the command
// usage counts. RunMainWindow creates it, restores its placement and runs the message loop
// with the frame's key routing until the window is gone.

#include "quarn/system/InstanceWindow.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/WindowPlacement.h"
#include "quarn/ui/bars/LCommandBar.h"
#include "quarn/ui/frame/FrameParts.h"
#include "quarn/ui/frame/LFrameBusyScope.h"
#include "quarn/ui/frame/LKeyListener.h"
#include "quarn/ui/frame/LStatusBar.h"

// Messages of the frame.
constexpr UINT kTrayCallbackMessage = 0x8067;
constexpr UINT kActivationRequestMessage = 0x8068;
// Posted at initialisation: the tray icon is added by the first turn of the message loop.
constexpr UINT kAddTrayIconMessage = 0x8069;
constexpr UINT kExitRequestMessage = 0x466;

constexpr UINT kTrayIconId = 24;
constexpr int kProgramIconId = 1;
constexpr int kFrameGlyphIconId = 930;

// The main window's minimum and default sizes in dialog units, and the extra height the info
// bar takes while it shows.
constexpr int kFrameMinWidthDlu = 400;
constexpr int kFrameMinHeightDlu = 320;
constexpr int kFrameDefaultWidthDlu = 500;
constexpr int kFrameDefaultHeightDlu = 360;
constexpr int kInfoBarHeightDlu = 20;

// The run phase, the message being dispatched and the last command, read by the crash
// reporter: 1 during global initialisation (the value at start), 2 after the frame's
// initialisation, 0 while the message loop runs, the command id while a command is handled, 3
// while the window is destroyed, 4 after the loop.
enum {
    kRunPhaseLoop = 0,
    kRunPhaseGlobalInit = 1,
    kRunPhaseInitialised = 2,
    kRunPhaseDestroying = 3,
    kRunPhaseEnded = 4
};
LONG GetRunPhase();
void SetFrameRunPhase(LONG phase);
LONG GetLastFrameCommand();
UINT GetFrameDispatchedMessage();
void SetFrameDispatchedMessage(UINT message);

// The small glyphs of the frame: icon 930 (14 x 14).
struct LFrameGlyphs {
    LFrameGlyphs();
    ~LFrameGlyphs();
    LFrameGlyphs(const LFrameGlyphs&) = delete;
    LFrameGlyphs& operator=(const LFrameGlyphs&) = delete;
    unsigned char flags[2] = {0, 1};
    HICON icon = nullptr;
};

class LMainFrame : public LWindow, public LKeyListener, public LResizeListener {
public:
    LMainFrame();
    ~LMainFrame() override;

    // The frame ends by being destroyed, never as a dialog.
    void EndDialog(INT_PTR result) override;
    HMENU GetMenu(HWND window) override;
    bool UsesVistaStyle() override;
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The command bar's menu, else the Win32 menu of the frame window.
    virtual HMENU GetFrameMenu();
    virtual void ShowTrayMenu() = 0;
    virtual void OnTrayBalloonClick() {}
    // The close box and "Exit (Close to Tray)": the window hides, the tray icon stays.
    virtual void HideToTray();
    // Restores the window (maximised again when it was) and brings it to the front.
    virtual void BringToFront();
    // At the end of the Windows session: the edit in progress is saved at once.
    virtual void SavePendingEdit() {}
    // Creates the main window: dialog resource 1 bound to this object. Null when it failed.
    virtual HWND CreateFrameWindow();

    // Every WM_COMMAND no message hook took.
    virtual void OnFrameCommand(WPARAM wParam, UINT notification);
    // Appends the Help menu to the frame menu and the exit commands to its File menu.
    void BuildHelpMenu();
    // The frame's help links before About (none in this build).
    void AddHelpMenuLinks(HMENU help);

    void GetMinTrackSize(int* width, int* height) override;

    // The accelerator table of the main window (shortcut names in menus and tooltips).
    void SetAcceleratorTable(const LShortcut* table, int count);
    const LShortcut* AcceleratorTable() const { return m_accelerators; }
    int AcceleratorCount() const { return m_acceleratorCount; }

    // Runs the exit-time usage prompts (not when the Windows session ends), then writes the
    // counts file.
    void SaveUsageCounts();
    bool AddTrayIcon();
    void RemoveTrayIcon();
    bool HasTrayIcon() const { return m_trayIconAdded; }

    LCommandBar& CommandBar() { return m_commandBar; }
    LStatusBar& StatusBar() { return m_statusBar; }
    const wchar_t* ProductHomePage() const { return m_homePage; }
    const wchar_t* ProductHomePageEncoded() const { return m_homePageEncoded; }
    bool IsSessionEnding() const { return m_sessionEnding; }
    // A request to destroy the window is waiting for a running job or nested loop to return.
    bool IsDestroyPending() const { return m_destroyPending; }

    // Where the window opens (its normal position in workspace coordinates): the stored
    // rectangle, or the centred default one; read from the settings at initialisation.
    const RECT& OpeningRect() const { return m_openingRect; }

    // The parts built on the frame attach themselves here.
    LFrameParts parts;
    // The class of the instance window RunMainWindow makes (tests give one of their own).
    const LInstanceWindowIdentity* instanceIdentity = &kCorvaneInstance;

protected:
    // The frame's own work at WM_INITDIALOG, before OnInitDialog.
    void InitialiseFrame();
    // Reads the opening rectangle and the minimum size from the settings.
    void ReadOpeningRect();
    // Destroys the window now, or once the job or nested loop under it has returned.
    void RequestDestroy(UINT message, bool stopService);
    void SavePlacement();
    void EnforceMinimumWidth(WINDOWPOS* position);
    void EnforceMinimumTrackSize(WPARAM edge, RECT* rect);
    void OnTrayCallback(LPARAM mouseMessage);

    LCommandBar m_commandBar;
    LFrameGlyphs m_glyphs;
    RECT m_openingRect = {};
    bool m_sessionEnding = false;
    wchar_t m_homePage[260] = {};
    wchar_t m_homePageEncoded[260] = {};
    LStatusBar m_statusBar;
    UINT m_taskbarCreatedMessage = 0;
    const LShortcut* m_accelerators = nullptr;
    int m_acceleratorCount = 0;
    bool m_trayIconAdded = false;
    HICON m_trayIcon = nullptr;

private:
    friend void RunMainWindow(LMainFrame* frame, bool startMinimised);
    // The message the outer loop is handing on (null while it waits for the next one).
    const MSG* m_outerMessage = nullptr;
    bool m_destroyPending = false;
    bool m_stopServicePending = false;
    bool IsNestedRequest(UINT message) const;
    // After the outer loop handed on a message: a deferred destruction runs now.
    void RunDeferredDestroy();
};

// Creates the instance window and the main window, restores the placement and runs the
// message loop until the main window no longer exists.
void RunMainWindow(LMainFrame* frame, bool startMinimised);
