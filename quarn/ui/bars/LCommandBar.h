#pragma once
// The main window's ribbon-like command bar: a row of group tabs ("File" first, then one per
// record view) over the large buttons of the current group, three glyphs at the right (help,
// help menu, show or hide the Win32 menu bar), a strip of share icons, tooltips with shortcut
// names and keyboard access through Alt and the groups' access letters.

#include "quarn/image/AlphaBitmap.h"
#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/bars/ShareStrip.h"
#include "quarn/ui/controls/LControl.h"

#include <memory>
#include <vector>

// Button flags of the command tables.
enum : unsigned char {
    kButtonSeparator = 1,
    kButtonToggle = 2,
    kButtonRadio = 2 | 4,
    kButtonSplit = 8,
    kButtonActOnPress = 0x80,
};
// A separator with this id is the spacer: later buttons are laid out from the right edge.
constexpr int kSpacerCommandId = 2;
constexpr int kCommandBarControlId = 1108;
constexpr int kNewRecordCommandId = 1331;

struct LCommandButtonEntry {
    short commandId;
    short imageId; // the picture resource |id|: an icon, else a bitmap
    const wchar_t* caption;
    const wchar_t* tooltip;
    unsigned char flags;
};

// A table of groups ends with an entry whose text is null.
struct LCommandGroupEntry {
    unsigned short commandId;
    const wchar_t* text;
    const LCommandButtonEntry* buttons;
    int buttonCount;
};

// Group flags.
enum : unsigned char {
    kGroupHiddenForRoom = 1,
    kGroupTextOwned = 2,
    kGroupDisabled = 4,
    kGroupMayHide = 8,
};

struct LCommandButton {
    unsigned short commandId = 0;
    unsigned short dropDownCommandId = 0;
    short imageId = 0;
    const wchar_t* caption = L"";
    const wchar_t* tooltip = L"";
    unsigned char flags = 0;
    int x = 0, width = 0, y = 0, height = 0;
    // Loaded on first draw.
    std::unique_ptr<LAlphaBitmapPair> images;
    UINT shortcutKey = 0;
    wchar_t shortcutName[64] = {};
    bool hot = false;
    bool pressed = false;
    bool dropDownPressed = false;
    bool tooltipShown = false;
    bool enabled = true;
    bool laidOut = false;
    bool hidden = false;
    bool overflow = false;
    bool checked = false;
    bool latched = false;

    bool IsSeparator() const { return (flags & kButtonSeparator) != 0; }
    bool IsSpacer() const { return IsSeparator() && commandId == kSpacerCommandId; }
    RECT Rect() const { return {x, y, x + width, y + height}; }
};

struct LCommandGroup {
    unsigned short commandId = 0;
    wchar_t text[260] = {};
    wchar_t letter = 0;
    int x = 0, width = 0, squeeze = 0;
    unsigned char flags = kGroupTextOwned;
    std::vector<LCommandButton> buttons;

    bool IsHidden() const { return (flags & kGroupHiddenForRoom) != 0; }
};

// What the bar is attached with.
struct LCommandBarArgs {
    LWindow* owner = nullptr;
    const LCommandGroupEntry* groups = nullptr;
    const LShortcut* shortcuts = nullptr;
    int shortcutCount = 0;
    LToolTipHolder* toolTips = nullptr;
};

class LCommandBar : public LBufferedControl {
public:
    enum Glyph { kNoGlyph = 0, kHelpGlyph, kHelpMenuGlyph, kMenuToggleGlyph };
    enum KeyMode { kKeysNormal, kKeysCue, kKeysArmed };

    LCommandBar();
    ~LCommandBar() override;

    bool Attach(const LCommandBarArgs& args);
    void BuildGroups(const LCommandGroupEntry* table);
    void AssignShortcuts(const LShortcut* shortcuts, int count);
    void EnableCommand(int commandId, bool enable);
    // Searches the groups from start on; false when no button has the id.
    bool FindCommand(int groupStart, int commandId, int* group, int* index) const;
    void SelectGroup(int group);
    // The owner's Win32 menu while it is shown, else the kept menu (null before Attach).
    HMENU GetWindowMenu() const;
    bool IsWindowMenuShown() const;
    void ShowWindowMenu(bool show);

    // Keys of the main message loop; true when the bar took the message.
    bool PreTranslateKey(UINT message, UINT key);
    // Every message of the frame: losing activation or a mouse press leaves the cue mode.
    void OnFrameMessage(UINT message, WPARAM wParam);
    // The share menu's and share icons' commands; false when the id is not one of them.
    bool OnShareCommand(int commandId, const wchar_t* homePage);
    void ShowNewRecordTip();

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMouseLeave() override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnRButtonDown(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override { OnLButtonDown(x, y); }
    bool OnKeyUp(UINT key) override;
    void OnSize() override { Invalidate(); }
    void OnCommand(WPARAM wParam, UINT notification) override;
    void Draw(const LCanvas& canvas) override;

    // The height the owner lays the bar out with: tab strip and button row.
    int PreferredHeight() const { return m_stripHeight + m_buttonRowHeight; }
    int GroupCount() const { return int(m_groups.size()); }
    LCommandGroup& Group(int index) { return m_groups[size_t(index)]; }
    int CurrentGroup() const { return m_currentGroup; }
    KeyMode KeyboardMode() const { return m_keyMode; }
    // The buttons of the current group that the last layout could not draw, in order.
    std::vector<const LCommandButton*> HiddenButtons() const;
    // Builds the overflow menu (caller destroys it).
    HMENU BuildOverflowMenu() const;
    ShareStrip& Share() { return m_share; }
    // Lays the tabs and the current group's buttons out for the present size (drawing does it
    // too); tests call it to read the layout without painting.
    void Layout(HDC dc);
    RECT GlyphRect(Glyph glyph) const;

private:
    struct ColorSet {
        COLORREF outline, inner, top, bottom, flat;
    };
    void ComputeMetrics();
    void AssignAccessLetters();
    void LayoutTabs(HDC dc);
    void LayoutButtons(HDC dc);
    int GlyphWidth() const;
    int TabAreaRight() const;
    void DrawTab(const LCanvas& canvas, const LCommandGroup& group, const ColorSet& set,
                 bool filled);
    void DrawGlyphs(const LCanvas& canvas);
    void DrawButtons(const LCanvas& canvas);
    void DrawButton(const LCanvas& canvas, LCommandButton& button);
    void DrawCueLetters(const LCanvas& canvas);
    int HitTab(int x, int y) const;
    Glyph HitGlyph(int x, int y) const;
    int HitButton(int x, int y) const;
    void SetToolTip(const wchar_t* text);
    void UpdateHoverToolTip();
    void ShowOverflowMenu(const LCommandButton& button);
    void ClickButton(LCommandButton& button);
    void SendOwnerCommand(int commandId);
    int GroupWithLetter(wchar_t letter) const;
    void LeaveCueMode();
    bool TooSoonAfterMenu() const;

    std::vector<LCommandGroup> m_groups;
    HWND m_ownerWindow = nullptr;
    HMENU m_keptMenu = nullptr;
    HMENU m_fileMenu = nullptr;
    HMENU m_helpMenu = nullptr;
    LToolTipHolder* m_toolTips = nullptr;
    HFONT m_font = nullptr;
    ColorSet m_current, m_hot, m_file;
    COLORREF m_stripBackground, m_stripLine;
    bool m_flat = false;
    // Metrics in pixels.
    int m_stripHeight = 24, m_tabTop = 2, m_tabBottom = 22, m_buttonRowHeight = 50,
        m_iconHeight = 24, m_minTabWidth = 56, m_tabGap = 3, m_letterWidth = 9, m_letterHeight = 13,
        m_separatorWidth = 8, m_overflowWidth = 18;
    int m_currentGroup = 1;
    int m_hotTab = -1;
    int m_hotButton = -1;
    Glyph m_pressedGlyph = kNoGlyph;
    Glyph m_hotGlyph = kNoGlyph;
    int m_pressedButton = -1;
    ShareStrip m_share;
    KeyMode m_keyMode = kKeysNormal;
    bool m_ignoreNextAltRelease = false;
    DWORD m_lastMenuTime = 0;
    DWORD m_fileMenuClosedTime = 0;
    LAlphaBitmapPair m_helpImage;
    LAlphaBitmapPair m_helpHotImage;
    wchar_t m_toolTipText[320] = {};
};
