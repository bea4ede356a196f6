#pragma once
// The visual style a task pane follows: the "EXPLORERBAR" theme class ("CONTROLPANEL" on
// Windows Vista) with the fonts it prescribes, or the system font when styles are off.

#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/LThemeApi.h"

class LExplorerTheme {
public:
    LExplorerTheme() = default;
    LExplorerTheme(const LExplorerTheme&) = delete;
    LExplorerTheme& operator=(const LExplorerTheme&) = delete;

    // Chooses the class, opens the theme for the window and makes the four fonts.
    void Create(HWND window);
    // Closes and reopens the theme (WM_THEMECHANGED); the fonts are made again.
    void Reopen(HWND window);
    bool IsOpen() const { return api.IsOpen(); }
    bool IsControlPanel() const { return m_controlPanel; }
    // The theme's text colour of the part (state 1), with white turned into dark grey so it
    // stays readable on the light pane.
    COLORREF ThemeTextColor(int part) const;

    LThemeApi api;
    LFont linkFont;
    LFont hotLinkFont;
    LFont boldLinkFont;
    LFont headerFont;
    bool customColors = false;
    COLORREF linkColor = 0, hotLinkColor = 0, headerColor = 0, hotHeaderColor = 0;

private:
    void MakeFonts(HWND window);
    bool ThemeFont(HDC dc, int part, int state, LOGFONTW* font) const;
    bool m_controlPanel = false;
};
