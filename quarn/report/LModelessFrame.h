#pragma once
// A frame window of its own over the program's windows, run modally: dialog template 1 with a
// toolbar, a status bar, its own message loop that offers keys to the frame first, and a
// placement kept in the settings. The print preview is one.

#include "quarn/ui/LWindow.h"
#include "quarn/ui/WindowPlacement.h"
#include "quarn/ui/bars/LToolbar.h"
#include "quarn/ui/frame/FrameParts.h"
#include "quarn/ui/frame/LKeyListener.h"
#include "quarn/ui/frame/LMainFrame.h"
#include "quarn/ui/frame/LStatusBar.h"

// The dialog template of the program's frame windows: the main window's (the program's
// resources hold it).
constexpr int kFrameTemplateId = 1;
constexpr int kFrameStatusParts = 2;

class LModelessFrame : public LWindow, public LKeyListener, public LResizeListener {
public:
    // The placement lives in the per-user settings section; the parts answer the frame's
    // standard commands.
    LModelessFrame(const wchar_t* placementSection, LFrameParts& parts);

    // Re-enables the owner unless told not to (reenableOwner), then destroys the window.
    void EndDialog(INT_PTR result) override;

    // Creates the frame from template 1 over the owner (icons from icon resource 1, no
    // minimise box, placement restored), disables the owner's top-level window and runs the
    // frame's message loop until the window is gone. A quit message closes the frame and is
    // posted again for the loop outside.
    static void RunModal(LModelessFrame* frame, HWND owner);

    // The texts of the status bar's parts, kept for when the parts are laid out again.
    void SetStatusText(int part, const wchar_t* text);
    const wchar_t* StatusText(int part) const;
    // Docks the status bar at the bottom in two parts (the first ends at 60 % of the width);
    // answers its height.
    int DockStatusBar(int width);

    LToolbar& Toolbar() { return m_toolbar; }
    LStatusBar& StatusBar() { return m_statusBar; }
    LFrameParts& Parts() { return m_parts; }

    bool reenableOwner = true;

protected:
    LFrameParts& m_parts;
    LStatusBar m_statusBar;
    LToolbar m_toolbar;
    wchar_t m_statusTexts[kFrameStatusParts][128] = {};

private:
    const wchar_t* m_placementSection;
    HWND m_ownerRoot = nullptr;
};

// The frame commands that the frame windows' menus and toolbars share: 98 the companion
// programs on their "Business" category, 801 close, 9002 the optional-programs wizard, the
// maker's pages (9005 home, 9006 support, 9007 suggestions, 9008 bug report, 9009 the maker's
// home, 9014 forum) and 9090 About. Other ids do nothing. (94, "More...", is the toolbar's
// own: its hook takes the command before the frame sees it.)
void HandleStandardCommand(LModelessFrame* frame, int commandId);
