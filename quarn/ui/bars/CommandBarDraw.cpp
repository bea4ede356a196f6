// Layout and drawing of the command bar: the tab strip with its glyphs and share icons, and
// the button row of the current group.
#include "quarn/ui/TextDrawing.h"
#include "quarn/ui/bars/LCommandBar.h"

#include <algorithm>

namespace {

COLORREF Scale(COLORREF color, int percent) {
    return RGB(GetRValue(color) * percent / 100, GetGValue(color) * percent / 100,
               GetBValue(color) * percent / 100);
}

int TextWidth(HDC dc, const wchar_t* text) {
    SIZE size = {0, 0};
    GetTextExtentPoint32W(dc, text, int(wcslen(text)), &size);
    return size.cx;
}

void FrameWithColor(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FillWithColor(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

} // namespace

int LCommandBar::GlyphWidth() const {
    SIZE size = m_helpImage.normal ? GetBitmapSize(m_helpImage.normal) : SIZE{16, 16};
    return size.cx;
}

RECT LCommandBar::GlyphRect(Glyph glyph) const {
    int w = GlyphWidth();
    int top = (m_stripHeight - 16) / 2;
    switch (glyph) {
    case kHelpGlyph: {
        int x = m_width - w / 2 - w - 16;
        return {x, top, x + w, top + 16};
    }
    case kHelpMenuGlyph:
        return {m_width - 14, top, m_width - 4, top + 16};
    case kMenuToggleGlyph: {
        int x = m_width - w / 2 - w - 26;
        return {x, top, x + 9, top + 16};
    }
    default:
        return {0, 0, 0, 0};
    }
}

int LCommandBar::TabAreaRight() const {
    int w = GlyphWidth();
    return m_width - w / 2 - w - 34;
}

void LCommandBar::Layout(HDC dc) {
    HGDIOBJ old = SelectObject(dc, m_font ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    LayoutTabs(dc);
    LayoutButtons(dc);
    SelectObject(dc, old);
}

void LCommandBar::LayoutTabs(HDC dc) {
    // Natural widths first, then make room: groups that may hide go, then the padding of the
    // tabs from the last one backwards.
    int natural = m_tabGap;
    std::vector<int> textWidths;
    for (LCommandGroup& group : m_groups) {
        group.flags &= ~kGroupHiddenForRoom;
        group.squeeze = 0;
        int text = TextWidth(dc, group.text);
        textWidths.push_back(text);
        group.width = std::max(text + 8, m_minTabWidth);
        natural += group.width + m_tabGap;
    }
    int glyphLeft = TabAreaRight();
    m_share.Place(glyphLeft, (m_stripHeight - kShareIconHeight) / 2, natural);
    int room = m_share.IsShown() ? m_share.Left() : glyphLeft;
    int total = natural;
    for (size_t i = m_groups.size(); i-- > 1 && total > room;) {
        if (m_groups[i].flags & kGroupMayHide) {
            m_groups[i].flags |= kGroupHiddenForRoom;
            total -= m_groups[i].width + m_tabGap;
        }
    }
    for (size_t i = m_groups.size(); i-- > 0 && total > room;) {
        LCommandGroup& group = m_groups[i];
        if (group.IsHidden())
            continue;
        int padding = group.width - textWidths[i] - 2;
        int take = std::min(std::max(padding, 0), total - room);
        group.squeeze = take;
        total -= take;
    }
    int x = m_tabGap;
    for (LCommandGroup& group : m_groups) {
        if (group.IsHidden())
            continue;
        group.x = x;
        group.width -= group.squeeze;
        x += group.width + m_tabGap;
    }
    if (m_currentGroup > 0 && m_groups[size_t(m_currentGroup)].IsHidden()) {
        // The nearest visible group takes over.
        for (int d = 1; d < int(m_groups.size()); ++d) {
            for (int n : {m_currentGroup - d, m_currentGroup + d}) {
                if (n > 0 && n < int(m_groups.size()) && !m_groups[size_t(n)].IsHidden()) {
                    m_currentGroup = n;
                    return;
                }
            }
        }
    }
}

void LCommandBar::LayoutButtons(HDC dc) {
    if (m_currentGroup < 0 || m_currentGroup >= int(m_groups.size()))
        return;
    std::vector<LCommandButton>& buttons = m_groups[size_t(m_currentGroup)].buttons;
    int widest = 0;
    for (const LCommandButton& button : buttons) {
        if (!button.IsSeparator() && button.caption[0])
            widest = std::max(widest, TextWidth(dc, button.caption));
    }
    int captioned = widest + 14;
    if (widest <= 50)
        captioned = std::max(captioned, 64);
    int top = m_stripHeight, height = m_buttonRowHeight - 2;
    auto widthOf = [&](const LCommandButton& button) {
        if (button.overflow)
            return m_overflowWidth;
        if (button.IsSpacer())
            return 0;
        if (button.IsSeparator())
            return m_separatorWidth;
        return captioned + ((button.flags & kButtonSplit) ? 15 : 0);
    };
    size_t spacer = buttons.size();
    for (size_t i = 0; i < buttons.size(); ++i) {
        LCommandButton& button = buttons[i];
        button.y = top + 1;
        button.height = height;
        button.width = widthOf(button);
        button.laidOut = false;
        if (button.IsSpacer() && spacer == buttons.size())
            spacer = i;
    }
    LCommandButton* more = nullptr;
    for (LCommandButton& button : buttons) {
        if (button.overflow)
            more = &button;
    }
    // Left part from the left edge, right part (after the spacer) from the right edge.
    auto place = [&](int rightEdge) {
        int x = 2;
        bool lastWasSeparator = true;
        for (size_t i = 0; i < spacer; ++i) {
            LCommandButton& button = buttons[i];
            if (button.hidden || (button.IsSeparator() && lastWasSeparator))
                continue;
            button.x = x;
            button.laidOut = x + button.width <= rightEdge;
            if (!button.laidOut)
                continue;
            lastWasSeparator = button.IsSeparator();
            x += button.width;
        }
        return x;
    };
    int leftEnd = place(m_width);
    int x = m_width;
    bool crowded = false;
    for (size_t i = buttons.size(); i-- > spacer + 1;) {
        LCommandButton& button = buttons[i];
        if (button.overflow || button.hidden)
            continue;
        button.x = x - button.width;
        if (button.x < leftEnd) {
            crowded = true;
            continue;
        }
        button.laidOut = true;
        x = button.x;
    }
    bool leftCut = false;
    for (size_t i = 0; i < spacer; ++i)
        leftCut =
            leftCut || (!buttons[i].hidden && !buttons[i].IsSeparator() && !buttons[i].laidOut);
    if (!more)
        return;
    if (crowded || leftCut) {
        more->laidOut = true;
        more->x = m_width - more->width;
        // The overflow button takes the right edge: redo both parts left of it.
        int right = more->x;
        leftEnd = place(right);
        for (size_t i = buttons.size(); i-- > spacer + 1;) {
            LCommandButton& button = buttons[i];
            if (button.overflow || button.hidden)
                continue;
            button.x = right - button.width;
            button.laidOut = button.x >= leftEnd;
            if (button.laidOut)
                right = button.x;
        }
    }
}

std::vector<const LCommandButton*> LCommandBar::HiddenButtons() const {
    std::vector<const LCommandButton*> hidden;
    if (m_currentGroup < 0 || m_currentGroup >= int(m_groups.size()))
        return hidden;
    for (const LCommandButton& button : m_groups[size_t(m_currentGroup)].buttons) {
        if (!button.overflow && !button.hidden && !button.IsSpacer() && !button.laidOut)
            hidden.push_back(&button);
    }
    return hidden;
}

void LCommandBar::DrawTab(const LCanvas& canvas, const LCommandGroup& group, const ColorSet& set,
                          bool filled) {
    HDC dc = canvas.dc;
    RECT rect = {group.x, m_tabTop, group.x + group.width, m_tabBottom + 1};
    if (filled) {
        if (m_flat) {
            FillWithColor(dc, rect, set.flat);
            FrameWithColor(dc, rect, set.outline);
        } else {
            FillGradientRect(rect, canvas, false, set.top, set.bottom);
            LPen outline(1, set.outline);
            outline.SelectInto(canvas);
            POINT points[6] = {{rect.left, rect.bottom},       {rect.left, rect.top + 2},
                               {rect.left + 2, rect.top},      {rect.right - 3, rect.top},
                               {rect.right - 1, rect.top + 2}, {rect.right - 1, rect.bottom}};
            Polyline(dc, points, 6);
            Line(dc, rect.left + 1, rect.top + 2, rect.left + 1, rect.bottom, set.inner);
            Line(dc, rect.left + 2, rect.top + 1, rect.right - 3, rect.top + 1, set.inner);
            if (&set == &m_current) {
                SetPixel(dc, rect.left + 1, rect.top + 1, set.inner);
                SetPixel(dc, rect.right - 2, rect.top + 1, set.inner);
            }
        }
    }
    COLORREF text = RGB(0, 0, 0);
    bool isFile = &group == &m_groups[0];
    if (group.flags & kGroupDisabled)
        text = RGB(192, 192, 192);
    else if (&set == &m_hot || (isFile && m_currentGroup != 0))
        text = RGB(255, 255, 255);
    SetTextColor(dc, text);
    DrawTextW(dc, group.text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void LCommandBar::DrawGlyphs(const LCanvas& canvas) {
    HDC dc = canvas.dc;
    RECT help = GlyphRect(kHelpGlyph);
    HBITMAP image = (m_hotGlyph == kHelpGlyph && m_helpHotImage.normal) ? m_helpHotImage.normal
                                                                        : m_helpImage.normal;
    int shift = m_pressedGlyph == kHelpGlyph ? 1 : 0;
    if (image) {
        SIZE size = GetBitmapSize(image);
        DrawAlphaBitmap(image, dc, help.left + shift, (m_stripHeight - size.cy) / 2 + shift);
    }
    for (Glyph glyph : {kHelpMenuGlyph, kMenuToggleGlyph}) {
        RECT rect = GlyphRect(glyph);
        if (m_pressedGlyph == glyph)
            FillWithColor(dc, rect, RGB(160, 160, 160));
        if (m_pressedGlyph == glyph || m_hotGlyph == glyph)
            FrameWithColor(dc, rect, RGB(112, 112, 112));
        int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
        if (glyph == kHelpMenuGlyph) {
            // Three short lines forming a down arrow.
            for (int i = 0; i < 3; ++i)
                Line(dc, cx - 2 + i, cy - 1 + i, cx + 3 - i, cy - 1 + i, RGB(0, 0, 0));
        } else {
            // Points down while the menu bar is hidden, up while it shows.
            bool up = IsWindowMenuShown();
            for (int i = 0; i < 5; ++i) {
                int row = up ? cy + 2 - i : cy - 2 + i;
                int half = 4 - i;
                if (half >= 0)
                    Line(dc, cx - half, row, cx + half + 1, row, RGB(0, 0, 0));
            }
        }
    }
}

void LCommandBar::DrawButton(const LCanvas& canvas, LCommandButton& button) {
    HDC dc = canvas.dc;
    RECT rect = button.Rect();
    if (button.IsSeparator()) {
        int x = button.x + button.width / 2;
        Line(dc, x, rect.top + 4, x, rect.bottom - 4, RGB(180, 180, 180));
        return;
    }
    bool pressed = button.pressed || button.checked;
    if (pressed || button.hot) {
        if (m_flat) {
            FillWithColor(dc, rect, pressed ? RGB(201, 229, 252) : RGB(225, 239, 251));
            FrameWithColor(dc, rect, pressed ? RGB(151, 207, 253) : RGB(201, 229, 252));
        } else {
            COLORREF face = GetSysColor(COLOR_BTNFACE);
            FillGradientRect(rect, canvas, false, RGB(255, 255, 255),
                             Scale(face, pressed ? 68 : 77));
            FrameWithColor(dc, rect, Scale(face, 60));
        }
    }
    if (button.overflow) {
        int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
        for (int chevron = 0; chevron < 2; ++chevron) {
            int x = cx - 3 + chevron * 4;
            Line(dc, x, cy - 3, x + 3, cy, RGB(0, 0, 0));
            Line(dc, x + 3, cy, x - 1, cy + 4, RGB(0, 0, 0));
        }
        return;
    }
    if (!button.images) {
        button.images = std::make_unique<LAlphaBitmapPair>();
        LoadAlphaPicture(*button.images, button.imageId, m_iconHeight);
    }
    HBITMAP image = button.enabled ? button.images->normal : button.images->disabled;
    int textTop = rect.top + 4;
    if (image) {
        SIZE size = GetBitmapSize(image);
        int h = m_iconHeight, w = size.cy ? size.cx * h / size.cy : h;
        int contentWidth = button.width - ((button.flags & kButtonSplit) ? 15 : 0);
        DrawAlphaBitmapScaled(image, dc, rect.left + (contentWidth - w) / 2, rect.top + 3, w, h);
        textTop = rect.top + 3 + h + 2;
    }
    SetTextColor(dc, button.enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
    RECT text = {rect.left + 2, textTop, rect.right - 2, rect.bottom};
    if (button.flags & kButtonSplit)
        text.right -= 15;
    DrawTextW(dc, button.caption, -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    if (button.flags & (kButtonSplit | kButtonActOnPress)) {
        int ax = (button.flags & kButtonSplit) ? rect.right - 8 : (rect.left + rect.right) / 2;
        int ay = rect.bottom - 6;
        for (int i = 0; i < 3; ++i)
            Line(dc, ax - 2 + i, ay + i, ax + 3 - i, ay + i, RGB(0, 0, 0));
    }
}

void LCommandBar::DrawButtons(const LCanvas& canvas) {
    HDC dc = canvas.dc;
    RECT row = {0, m_stripHeight, m_width, m_stripHeight + m_buttonRowHeight};
    if (m_flat) {
        FillWithColor(dc, row, RGB(251, 251, 251));
        Line(dc, 0, row.bottom - 1, m_width, row.bottom - 1, RGB(180, 180, 180));
    } else {
        FillGradientRect(row, canvas, false, RGB(255, 255, 255),
                         Scale(GetSysColor(COLOR_BTNFACE), 87));
        Line(dc, 0, row.bottom - 1, m_width, row.bottom - 1, RGB(0, 0, 0));
    }
    if (m_currentGroup < 0 || m_currentGroup >= int(m_groups.size()))
        return;
    for (LCommandButton& button : m_groups[size_t(m_currentGroup)].buttons) {
        if (button.laidOut && !button.IsSpacer())
            DrawButton(canvas, button);
    }
}

void LCommandBar::DrawCueLetters(const LCanvas& canvas) {
    HDC dc = canvas.dc;
    for (const LCommandGroup& group : m_groups) {
        if (!group.letter || group.IsHidden())
            continue;
        int x = group.x + (group.width - m_letterWidth) / 2;
        RECT box = {x, m_tabBottom - m_letterHeight / 2, x + m_letterWidth,
                    m_tabBottom - m_letterHeight / 2 + m_letterHeight};
        FillWithColor(dc, box, RGB(255, 255, 255));
        FrameWithColor(dc, box, RGB(118, 118, 118));
        SetPixel(dc, box.left + 1, box.top + 1, RGB(186, 186, 186));
        SetPixel(dc, box.right - 2, box.bottom - 2, RGB(186, 186, 186));
        wchar_t letter[2] = {group.letter, 0};
        SetTextColor(dc, RGB(0, 0, 0));
        DrawTextW(dc, letter, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void LCommandBar::Draw(const LCanvas& canvas) {
    HDC dc = canvas.dc;
    HGDIOBJ oldFont = SelectObject(dc, m_font ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    LayoutTabs(dc);
    LayoutButtons(dc);
    RECT strip = {0, 0, m_width, m_stripHeight};
    FillWithColor(dc, strip, m_stripBackground);
    DrawGlyphs(canvas);
    Line(dc, 0, m_tabBottom + 1, m_width, m_tabBottom + 1, m_stripLine);
    for (size_t i = 0; i < m_groups.size(); ++i) {
        const LCommandGroup& group = m_groups[i];
        if (group.IsHidden())
            continue;
        bool disabled = (group.flags & kGroupDisabled) != 0;
        if (int(i) == m_currentGroup)
            DrawTab(canvas, group, m_current, true);
        else if (int(i) == m_hotTab && !disabled)
            DrawTab(canvas, group, m_hot, true);
        else if (i == 0)
            DrawTab(canvas, group, m_file, true);
        else
            DrawTab(canvas, group, m_current, false);
    }
    m_share.Draw(canvas);
    DrawButtons(canvas);
    if (m_keyMode == kKeysCue)
        DrawCueLetters(canvas);
    SelectObject(dc, oldFont);
}
