#pragma once
// The about panel: the program's picture with its name, version, distributor and contact link,
// painted into a window of class "LAW". The start-up splash window and the About box each own
// one. The picture is the built-in "SPLASH" resource, or "splash.jpg" in the data root when a
// distributor put one there.

#include "quarn/system/LComPtr.h"
#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/LThemeApi.h"

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <optional>

constexpr wchar_t kAboutPanelClass[] = L"LAW";
// The timer that ends the splash window.
constexpr UINT_PTR kSplashTimerId = 1;

class LAboutPanel {
public:
    LAboutPanel();
    ~LAboutPanel();
    LAboutPanel(const LAboutPanel&) = delete;
    LAboutPanel& operator=(const LAboutPanel&) = delete;

    // Registers "LAW" (white background, arrow cursor); a second call does nothing.
    static void RegisterWindowClass();

    // Binds the panel to a window of class "LAW": the About box's control, or the splash
    // window, which a click or its timer closes and which goes when the program is deactivated.
    void Attach(HWND window, bool inAboutBox);
    // In pixels; the picture is loaded on first use. Without a readable picture the panel keeps
    // its default size.
    SIZE GetPictureSize();
    // The picture, the theme data and the fonts (after the main loop).
    void ReleaseResources();

    HWND Handle() const { return m_window; }
    // Client coordinates of the contact link, known once painted.
    const RECT& ContactLinkRect() const { return m_linkRect; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    void DrawTexts(HDC dc, int width);
    void LoadPicture();
    void MakeFonts();
    bool IsOverLink() const;
    // The splash window goes; the About box's panel stays.
    void CloseSplash();
    void Detach();

    HWND m_window = nullptr;
    bool m_inAboutBox = false;
    std::optional<LFont> m_titleFont;
    std::optional<LFont> m_textFont;
    std::optional<LFont> m_linkFont;
    LThemeApi m_theme;
    LComPtr<IPicture> m_picture;
    bool m_pictureTried = false;
    SIZE m_pictureSize = {};
    RECT m_linkRect = {};
};
