#pragma once
// The five share icons of the command bar's tab strip and their menu. Each icon opens the
// share page of a social site for the product's home page.

#include "quarn/image/AlphaBitmap.h"
#include "quarn/ui/GdiHolders.h"

constexpr int kShareIconWidth = 20;
constexpr int kShareIconHeight = 16;
constexpr int kShareIconCount = 5;
constexpr int kCmdHideShareIcons = 9301;
constexpr int kCmdShowShareIcons = 9302;

class ShareStrip {
public:
    struct Icon {
        int commandId;
        int normalImage;
        int hotImage;
        const wchar_t* menuText;
    };
    // Right to left: LinkedIn, StumbleUpon, Google+, Twitter, Facebook.
    static const Icon kIcons[kShareIconCount];

    // Lays the strip out ending at right; it hides itself when it would reach past minLeft.
    void Place(int right, int top, int minLeft);
    bool IsShown() const { return !m_userHidden && !m_autoHidden; }
    bool IsHiddenByUser() const { return m_userHidden; }
    int Left() const { return m_right - kShareIconCount * kShareIconWidth; }
    int Right() const { return m_right; }
    // The icon under the point, or -1.
    int Hit(int x, int y) const;
    void Draw(const LCanvas& canvas);

    // The share menu: the five sites, then hide and show (show greyed while the icons show).
    HMENU BuildMenu() const;
    // 9301, 9302 and the five share commands; false for any other id.
    bool OnCommand(int commandId, const wchar_t* homePage);
    // The address a share command opens into out (2,084 characters); false for other ids.
    static bool BuildShareAddress(int commandId, const wchar_t* homePage, wchar_t* out);

    int hot = -1;
    int pressed = -1;

private:
    int m_right = 0;
    int m_top = 0;
    bool m_userHidden = false;
    bool m_autoHidden = false;
    LAlphaBitmapPair m_images[kShareIconCount][2];
};
