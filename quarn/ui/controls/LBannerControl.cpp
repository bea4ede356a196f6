#include "quarn/ui/controls/LBannerControl.h"

#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/ControlAddons.h"
#include "quarn/ui/LWindow.h"

#include <wchar.h>

LBannerControl::LBannerControl(LBannerOwner* owner)
    : m_bannerOwner(owner), m_pictureId(IsWindows8OrLater() ? kBannerPictureFlat : kBannerPicture),
      m_edgeId(IsWindows8OrLater() ? kBannerEdgePicture + 1 : kBannerEdgePicture),
      m_cursor(GetCursor()) {
    m_picture.LoadBitmapResource(m_pictureId);
    for (int i = 0; i < kBannerIconCount; ++i)
        m_icons[i] = LoadIconResource(kBannerFirstIcon + i);
    LFont plain(15, FW_NORMAL, DEFAULT_PITCH | FF_SWISS, false, L"MS Shell Dlg 2");
    m_titleFont.CreateSmoothCopy(plain.Handle());
}

LBannerControl::~LBannerControl() {
    if (m_stretched)
        DeleteObject(m_stretched);
    for (HICON icon : m_icons)
        if (icon)
            DestroyIcon(icon);
}

void LBannerControl::SetToolTip(LToolTipHolder* holder, int controlId) {
    m_toolTip = holder;
    m_toolTipId = controlId;
}

void LBannerControl::Paint(const LCanvas& canvas) {
    if (m_picture.Handle() &&
        (!m_stretched || m_stretchedSize.cx != m_width || m_stretchedSize.cy != m_height)) {
        int width = m_width < 2 ? 2 : m_width;
        auto copy = static_cast<HBITMAP>(
            CopyImage(m_picture.Handle(), IMAGE_BITMAP, width, m_height, LR_CREATEDIBSECTION));
        if (copy) {
            if (m_stretched)
                DeleteObject(m_stretched);
            m_stretched = copy;
            m_stretchedSize = {m_width, m_height};
        }
    }
    if (m_stretched) {
        HDC memory = CreateCompatibleDC(canvas.dc);
        HGDIOBJ old = SelectObject(memory, m_stretched);
        BitBlt(canvas.dc, 0, 0, m_width, m_height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    } else {
        FillRectWithColor(canvas, GetSysColor(COLOR_HIGHLIGHT));
    }

    const wchar_t* title = m_bannerOwner->BannerTitle();
    if (!title || !*title)
        return;
    HGDIOBJ oldFont = SelectObject(canvas.dc, m_titleFont.Handle());
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, m_titleColor);
    int length = int(wcslen(title));
    RECT measure = {0, 0, 0, 0};
    DrawTextW(canvas.dc, title, length, &measure, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    int textHeight = measure.bottom - measure.top;
    // One line, clipped at the right edge when the title is longer than the banner.
    RECT place = {8, (m_height - textHeight) / 2, m_width,
                  (m_height - textHeight) / 2 + textHeight};
    DrawTextW(canvas.dc, title, length, &place, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
    SelectObject(canvas.dc, oldFont);
}

LRESULT LBannerControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PRINTCLIENT) {
        LCanvas canvas;
        canvas.dc = reinterpret_cast<HDC>(wParam);
        canvas.rect = {0, 0, m_width, m_height};
        Paint(canvas);
        return 1;
    }
    return LControl::WindowProc(window, message, wParam, lParam);
}

void LBannerControl::ClearOwnerToolTip() {
    if (m_toolTip && m_owner)
        ClearDlgItemToolTip(m_owner, m_toolTip, m_toolTipId);
}

void LBannerControl::OnMouseMove(int, int) {
    m_hover = true;
    ClearOwnerToolTip();
}

void LBannerControl::OnMouseLeave() {
    ClearOwnerToolTip();
    SetCursor(m_cursor);
    m_hover = false;
    Invalidate();
}

void LBannerControl::OnLButtonUp(int, int) {
    m_bannerOwner->OnBannerClick();
}
