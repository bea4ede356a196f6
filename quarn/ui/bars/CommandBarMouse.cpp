// The command bar's mouse handling, tooltips, overflow menu and the new-record balloon.
#include "quarn/base/LTextBuffer.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/bars/LCommandBar.h"
#include "quarn/ui/frame/HotkeyNames.h"

#include <commctrl.h>

namespace {

constexpr DWORD kMenuGuardMs = 2;

bool Inside(const RECT& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

bool PrimaryButtonDown() {
    return GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0;
}

} // namespace

int LCommandBar::HitTab(int x, int y) const {
    if (y < m_tabTop || y > m_tabBottom)
        return -1;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        const LCommandGroup& group = m_groups[i];
        if (!group.IsHidden() && x >= group.x && x < group.x + group.width)
            return int(i);
    }
    return -1;
}

LCommandBar::Glyph LCommandBar::HitGlyph(int x, int y) const {
    for (Glyph glyph : {kHelpGlyph, kHelpMenuGlyph, kMenuToggleGlyph}) {
        if (Inside(GlyphRect(glyph), x, y))
            return glyph;
    }
    return kNoGlyph;
}

int LCommandBar::HitButton(int x, int y) const {
    if (m_currentGroup < 0 || m_currentGroup >= int(m_groups.size()))
        return -1;
    const std::vector<LCommandButton>& buttons = m_groups[size_t(m_currentGroup)].buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].laidOut && !buttons[i].IsSpacer() && Inside(buttons[i].Rect(), x, y))
            return int(i);
    }
    return -1;
}

bool LCommandBar::TooSoonAfterMenu() const {
    return GetTickCount() - m_lastMenuTime < kMenuGuardMs;
}

void LCommandBar::SendOwnerCommand(int commandId) {
    m_lastMenuTime = GetTickCount();
    if (m_ownerWindow)
        SendMessageW(m_ownerWindow, WM_COMMAND, WPARAM(commandId), 0);
}

void LCommandBar::SetToolTip(const wchar_t* text) {
    if (wcscmp(text, m_toolTipText) == 0 || !m_toolTips || !m_owner)
        return;
    FormatEscaped(m_toolTipText, 320, L"%s", text);
    m_owner->UpdateToolTipText(m_toolTips, kCommandBarControlId, m_toolTipText, nullptr, 0);
}

void LCommandBar::UpdateHoverToolTip() {
    wchar_t text[320] = L"";
    if (m_hotTab >= 0) {
        const LCommandGroup& group = m_groups[size_t(m_hotTab)];
        if (!IsWindowMenuShown() && group.letter)
            FormatEscaped(text, 320, L"%s (Alt+%c)", group.text, group.letter);
        else
            FormatEscaped(text, 320, L"%s", group.text);
    } else if (m_hotGlyph == kHelpGlyph) {
        wchar_t key[64] = L"";
        GetHotkeyDisplayName(VK_F1, key);
        FormatEscaped(text, 320, L"%s (%s)", L"Show the program help pages", key);
    } else if (m_hotGlyph == kHelpMenuGlyph) {
        FormatEscaped(text, 320, L"%s", L"Show the help menu");
    } else if (m_hotGlyph == kMenuToggleGlyph) {
        FormatEscaped(text, 320, L"%s", L"Show/Hide the menu bar");
    } else if (m_hotButton >= 0) {
        const LCommandButton& button =
            m_groups[size_t(m_currentGroup)].buttons[size_t(m_hotButton)];
        if (button.shortcutName[0])
            FormatEscaped(text, 320, L"%s (%s)", button.tooltip, button.shortcutName);
        else
            FormatEscaped(text, 320, L"%s", button.tooltip);
    } else if (m_share.hot >= 0) {
        FormatEscaped(text, 320, L"%s", ShareStrip::kIcons[m_share.hot].menuText);
    }
    SetToolTip(text);
}

void LCommandBar::OnMouseMove(int x, int y) {
    bool suppressed = PrimaryButtonDown() && GetCapture() != m_window;
    int tab = suppressed ? -1 : HitTab(x, y);
    Glyph glyph = suppressed ? kNoGlyph : HitGlyph(x, y);
    int button = suppressed ? -1 : HitButton(x, y);
    int share = suppressed ? -1 : m_share.Hit(x, y);
    if (tab == m_hotTab && glyph == m_hotGlyph && button == m_hotButton && share == m_share.hot)
        return;
    m_hotTab = tab;
    m_hotGlyph = glyph;
    m_share.hot = share;
    if (m_currentGroup >= 0 && m_currentGroup < int(m_groups.size())) {
        std::vector<LCommandButton>& buttons = m_groups[size_t(m_currentGroup)].buttons;
        for (size_t i = 0; i < buttons.size(); ++i)
            buttons[i].hot = int(i) == button && buttons[i].enabled && !buttons[i].IsSeparator();
    }
    m_hotButton = button;
    UpdateHoverToolTip();
    Invalidate();
}

void LCommandBar::OnMouseLeave() {
    m_hotTab = -1;
    m_hotGlyph = kNoGlyph;
    m_hotButton = -1;
    m_share.hot = -1;
    for (LCommandGroup& group : m_groups) {
        for (LCommandButton& button : group.buttons)
            button.hot = false;
    }
    SetToolTip(L"");
    Invalidate();
}

void LCommandBar::ShowOverflowMenu(const LCommandButton& button) {
    HMENU menu = BuildOverflowMenu();
    POINT at = {button.x + button.width, button.y + button.height};
    ClientToScreen(m_window, &at);
    m_lastMenuTime = GetTickCount();
    UINT chosen = UINT(TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, at.x,
                                      at.y, 0, m_window, nullptr));
    DestroyMenu(menu);
    m_lastMenuTime = GetTickCount();
    if (chosen)
        SendOwnerCommand(int(chosen));
}

HMENU LCommandBar::BuildOverflowMenu() const {
    HMENU menu = CreatePopupMenu();
    bool separatorDue = false;
    for (const LCommandButton* button : HiddenButtons()) {
        if (button->IsSeparator()) {
            separatorDue = GetMenuItemCount(menu) > 0;
            continue;
        }
        if (separatorDue)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        separatorDue = false;
        wchar_t text[400];
        const wchar_t* format = (button->flags & kButtonSplit) ? L"%s..." : L"%s";
        int n = int(FormatEscaped(text, 340, format, button->caption));
        if (button->shortcutName[0])
            FormatEscaped(text + n, size_t(400 - n), L"\t%s", button->shortcutName);
        UINT flags =
            MF_STRING | (button->enabled ? 0 : MF_GRAYED) | (button->checked ? MF_CHECKED : 0);
        AppendMenuW(menu, flags, button->commandId, text);
    }
    return menu;
}

void LCommandBar::OnLButtonDown(int x, int y) {
    int tab = HitTab(x, y);
    if (tab >= 0) {
        if (m_groups[size_t(tab)].flags & kGroupDisabled)
            return;
        // The click that closed the File menu must not open it again.
        if (tab == 0 && GetTickCount() - m_fileMenuClosedTime < kMenuGuardMs)
            return;
        SelectGroup(tab);
        return;
    }
    Glyph glyph = HitGlyph(x, y);
    if (glyph == kHelpMenuGlyph) {
        if (m_helpMenu) {
            POINT at = {m_width, m_stripHeight};
            ClientToScreen(m_window, &at);
            m_lastMenuTime = GetTickCount();
            TrackPopupMenu(m_helpMenu, TPM_RIGHTALIGN | TPM_TOPALIGN, at.x, at.y, 0, m_ownerWindow,
                           nullptr);
        }
        return;
    }
    if (glyph != kNoGlyph) {
        m_pressedGlyph = glyph;
        SetCapture(m_window);
        Invalidate();
        return;
    }
    int index = HitButton(x, y);
    if (index >= 0) {
        LCommandButton& button = m_groups[size_t(m_currentGroup)].buttons[size_t(index)];
        if (!button.enabled || button.IsSeparator() || TooSoonAfterMenu())
            return;
        bool onDropDown = (button.flags & kButtonSplit) && x >= button.x + button.width - 15;
        if (button.overflow || onDropDown || (button.flags & kButtonActOnPress)) {
            button.pressed = true;
            button.dropDownPressed = onDropDown;
            Invalidate();
            UpdateWindow(m_window);
            if (button.overflow)
                ShowOverflowMenu(button);
            else
                SendOwnerCommand(onDropDown ? button.dropDownCommandId : button.commandId);
            button.pressed = button.dropDownPressed = false;
            m_lastMenuTime = GetTickCount();
            Invalidate();
            return;
        }
        m_pressedButton = index;
        button.pressed = true;
        SetCapture(m_window);
        Invalidate();
        return;
    }
    int share = m_share.Hit(x, y);
    if (share >= 0) {
        m_share.pressed = share;
        SetCapture(m_window);
        Invalidate();
    }
}

void LCommandBar::ClickButton(LCommandButton& button) {
    if ((button.flags & kButtonRadio) == kButtonRadio) {
        for (LCommandButton& other : m_groups[size_t(m_currentGroup)].buttons) {
            if ((other.flags & kButtonRadio) == kButtonRadio)
                other.checked = false;
        }
        button.checked = true;
    } else if (button.flags & kButtonToggle) {
        button.checked = !button.checked;
    }
    if (button.commandId)
        SendOwnerCommand(button.commandId);
}

void LCommandBar::OnLButtonUp(int x, int y) {
    if (GetCapture() == m_window)
        ReleaseCapture();
    if (m_share.pressed >= 0) {
        int pressed = m_share.pressed;
        m_share.pressed = -1;
        if (m_share.Hit(x, y) == pressed)
            SendOwnerCommand(ShareStrip::kIcons[pressed].commandId);
    }
    if (m_pressedGlyph != kNoGlyph) {
        Glyph pressed = m_pressedGlyph;
        m_pressedGlyph = kNoGlyph;
        if (HitGlyph(x, y) == pressed) {
            if (pressed == kHelpGlyph && m_owner) {
                m_owner->OnHelp();
            } else if (pressed == kMenuToggleGlyph) {
                bool show = !IsWindowMenuShown();
                ShowWindowMenu(show);
                WriteSettingBool(L"MainWindow", L"MenuHide", !show);
            }
        }
    }
    if (m_pressedButton >= 0 && m_currentGroup >= 0) {
        std::vector<LCommandButton>& buttons = m_groups[size_t(m_currentGroup)].buttons;
        int pressed = m_pressedButton;
        m_pressedButton = -1;
        if (pressed < int(buttons.size())) {
            LCommandButton& button = buttons[size_t(pressed)];
            button.pressed = false;
            if (HitButton(x, y) == pressed && button.enabled)
                ClickButton(button);
        }
    }
    Invalidate();
}

void LCommandBar::OnRButtonDown(int x, int y) {
    // Also where the icons were hidden, so that they can be shown again.
    if (y >= m_stripHeight || x < m_share.Left() || x >= m_share.Right())
        return;
    HMENU menu = m_share.BuildMenu();
    POINT at;
    GetCursorPos(&at);
    UINT chosen =
        UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, 0, m_window, nullptr));
    DestroyMenu(menu);
    if (chosen)
        SendOwnerCommand(int(chosen));
}

void LCommandBar::ShowNewRecordTip() {
    int group = 0, index = 0;
    if (!m_owner || !FindCommand(m_currentGroup, kNewRecordCommandId, &group, &index) ||
        group != m_currentGroup)
        return;
    const LCommandButton& button = m_groups[size_t(group)].buttons[size_t(index)];
    RECT rect = button.Rect();
    m_owner->SetBalloonTargetRect(rect);
    m_owner->ShowBalloonTip(kCommandBarControlId, L"Click here to create a new record.", TTI_NONE,
                            nullptr);
}
