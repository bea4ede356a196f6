#pragma once
// The toolbar of the program's other frames (the print preview): a common-controls toolbar
// with captions, tooltips that name the shortcut, a stretchable spacer and a "More..." button
// that lists the buttons a narrow window cannot show.

#include "quarn/ui/LWindow.h"

constexpr int kToolbarControlId = 89;
constexpr int kToolbarMoreCommand = 94;

struct LToolbarButtonEntry {
    int commandId; // 0 for a separator
    int imageId;   // bitmap resource
    const wchar_t* caption;
    const wchar_t* tooltip;
};

class LToolbar {
public:
    LToolbar() = default;
    ~LToolbar();
    LToolbar(const LToolbar&) = delete;
    LToolbar& operator=(const LToolbar&) = delete;

    // Creates the toolbar with the five buttons of its table and hooks the frame's messages.
    bool Create(LWindow* frame, bool compact = false);
    void AddSuiteButton();
    // A separator and the stretchable spacer (command 2, disabled).
    void AddSpacer();
    void AddHelpButton();
    void AddMoreButton();
    // Fits the buttons into the parent's client width: "More..." shows when some must hide.
    void Layout();
    void ShowOverflowMenu();
    // The commands of the buttons hidden by the last layout, in order.
    int HiddenCommands(int* out, int capacity) const;
    HWND Handle() const { return m_toolbar; }
    // The tooltip text of a button as the toolbar shows it.
    const wchar_t* ToolTipOf(int commandId) const;
    bool IsButtonVisible(int commandId) const;

private:
    void AddButton(int commandId, int imageId, const wchar_t* caption, const wchar_t* tooltip,
                   BYTE style, BYTE state);
    void RedrawBackground();
    static INT_PTR NotifyHook(LWindow* window, WPARAM wParam, LPARAM lParam, LMessageHook* hook);
    static INT_PTR CommandHook(LWindow* window, WPARAM wParam, LPARAM lParam, LMessageHook* hook);
    static INT_PTR ThemeHook(LWindow* window, WPARAM wParam, LPARAM lParam, LMessageHook* hook);

    struct Tip {
        int commandId;
        wchar_t text[160];
    };
    LWindow* m_frame = nullptr;
    HWND m_toolbar = nullptr;
    HDC m_memoryDc = nullptr;
    HBITMAP m_background = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    bool m_compact = false;
    bool m_laidOut = false;
    Tip m_tips[16] = {};
    int m_tipCount = 0;
};
