#pragma once
// Menus built from entry tables, popup menus with shortcut names, and the frame's Help menu.

#include "quarn/ui/LWindow.h"
#include "quarn/ui/MenuTable.h"

// The entries of the Help menu, in order, and their count.
extern const LMenuEntry kHelpMenuEntries[];
extern const int kHelpMenuEntryCount;

// Commands of the Help menu and the frame's exit commands.
enum LFrameCommand {
    kCmdHelpContents = 9,
    kCmdSuite = 98,
    kCmdExitTurnOff = 801,
    kCmdExitToTray = 802,
    kCmdDistributorHome = 9001,
    kCmdOptionalPrograms = 9002,
    kCmdUpdateCheck = 9003,
    kCmdHomePage = 9005,
    kCmdSupportPage = 9006,
    kCmdSuggestions = 9007,
    kCmdBugReport = 9008,
    kCmdMakerHomePage = 9009,
    kCmdNewsletter = 9010,
    kCmdReportProblem = 9011,
    kCmdCatalogue = 9012,
    kCmdForum = 9014,
    kCmdFirstHelpLink = 9021,
    kCmdFacebookPage = 9030,
    kCmdTwitterPage = 9031,
    kCmdGooglePlusPage = 9032,
    kCmdAbout = 9090,
};

// Popup menus whose items show the shortcut of their command from an accelerator table.
class LPopupMenu {
public:
    LPopupMenu(const LShortcut* shortcuts, int shortcutCount);
    ~LPopupMenu();
    LPopupMenu(const LPopupMenu&) = delete;
    LPopupMenu& operator=(const LPopupMenu&) = delete;

    // The text, then a tab and the shortcut name when the id has a key in the table.
    void AppendItem(UINT id, const wchar_t* text, UINT flags = MF_STRING);
    // Always with the given key's name.
    void AppendItemWithShortcut(UINT id, const wchar_t* text, UINT key, UINT flags = MF_STRING);
    void AppendSeparator();
    void EnableItem(UINT id, bool enable);
    // Later items go into a new submenu of the current menu.
    void BeginSubmenu(const wchar_t* text);
    void EndSubmenu();

    HMENU Root() const { return m_root; }
    HMENU Current() const { return m_current; }
    // TrackPopupMenu with TPM_RETURNCMD: the chosen id, or 0.
    UINT Track(HWND owner, int x, int y, UINT flags);

private:
    HMENU m_root;
    HMENU m_current;
    const LShortcut* m_shortcuts;
    int m_shortcutCount;
};
