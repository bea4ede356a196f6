#pragma once
// A header strip at the top of a pane: the background picture stretched to the control and the
// owner's title in white. A click goes to the owner; hovering clears the owner's tooltip.

#include "quarn/ui/controls/LControl.h"

struct LToolTipHolder;

// What a banner needs from the pane that holds it.
class LBannerOwner {
public:
    virtual ~LBannerOwner() = default;
    virtual const wchar_t* BannerTitle() = 0;
    virtual void OnBannerClick() = 0;
};

// Resources of the banner.
constexpr int kBannerPicture = 300;     // before Windows 8
constexpr int kBannerPictureFlat = 301; // Windows 8 and later
constexpr int kBannerFirstIcon = 302;   // 302 to 307, kept for the owner
constexpr int kBannerIconCount = 6;
constexpr int kBannerEdgePicture = 308; // 309 on Windows 8 and later

class LBannerControl : public LControl {
public:
    explicit LBannerControl(LBannerOwner* owner);
    ~LBannerControl() override;

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(const LCanvas& canvas) override;
    void OnMouseLeave() override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonUp(int x, int y) override;

    // The tooltip of the owner's dialog and the control id it knows the banner by.
    void SetToolTip(LToolTipHolder* holder, int controlId);

    HICON Icon(int index) const { return m_icons[index]; }
    int PictureId() const { return m_pictureId; }
    int EdgePictureId() const { return m_edgeId; }
    // The stretched copy of the background and the size it was made for.
    HBITMAP StretchedPicture() const { return m_stretched; }
    SIZE StretchedSize() const { return m_stretchedSize; }
    bool IsHovered() const { return m_hover; }

private:
    void ClearOwnerToolTip();

    LBannerOwner* m_bannerOwner;
    LBitmapHolder m_picture;
    HBITMAP m_stretched = nullptr;
    SIZE m_stretchedSize = {0, 0};
    HICON m_icons[kBannerIconCount] = {};
    int m_pictureId;
    int m_edgeId;
    bool m_hover = false;
    COLORREF m_titleColor = RGB(255, 255, 255);
    LFont m_titleFont;
    HCURSOR m_cursor;
    LToolTipHolder* m_toolTip = nullptr;
    int m_toolTipId = 0;
};
