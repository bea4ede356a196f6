#include "quarn/ui/bars/LCommandBar.h"

#include "quarn/settings/Settings.h"
#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/frame/HotkeyNames.h"

#include <cwchar>
#include <cwctype>

namespace {

constexpr int kAttachedCommand = 123;
constexpr int kSuiteCommand = 98;
constexpr int kSuiteImage = 315;
constexpr int kHelpImage = 902;
constexpr int kHelpHotImage = 907;
constexpr wchar_t kSection[] = L"MainWindow";

LCommandButton MakeButton(int commandId, int imageId, const wchar_t* caption,
                          const wchar_t* tooltip, unsigned char flags) {
    LCommandButton button;
    button.commandId = static_cast<unsigned short>(commandId);
    button.imageId = static_cast<short>(imageId);
    button.caption = caption ? caption : L"";
    button.tooltip = tooltip ? tooltip : L"";
    button.flags = flags;
    return button;
}

// The spacer, the suite button and the overflow button that every group ends with.
void AppendExtraButtons(std::vector<LCommandButton>* buttons) {
    buttons->push_back(MakeButton(kSpacerCommandId, 0, L"", L"", kButtonSeparator));
    buttons->push_back(MakeButton(kSuiteCommand, kSuiteImage, L"Vantor Suite",
                                  L"Browse the other products that Vantor produces", 0));
    LCommandButton more = MakeButton(0, 0, L"", L"Show the hidden options", 0);
    more.overflow = true;
    more.hidden = true;
    buttons->push_back(std::move(more));
}

} // namespace

LCommandBar::LCommandBar() {
    unsigned major = 0, minor = 0;
    GetWindowsVersion(&major, &minor);
    m_flat = major > 6 || (major == 6 && minor > 1);
    COLORREF outline = RGB(180, 180, 180);
    m_current = {RGB(114, 122, 125), RGB(131, 138, 140), RGB(255, 255, 255), RGB(255, 255, 255),
                 RGB(251, 251, 251)};
    m_hot = {RGB(0, 137, 255), RGB(125, 190, 255), RGB(35, 131, 227), RGB(85, 170, 255),
             RGB(150, 200, 255)};
    m_file = {RGB(24, 99, 55), RGB(136, 159, 118), RGB(38, 122, 42), RGB(107, 202, 69),
              RGB(33, 115, 70)};
    if (m_flat) {
        m_current.outline = m_hot.outline = m_file.outline = outline;
        m_stripLine = outline;
        bool windows10 = major > 6 || minor >= 4;
        m_stripBackground = windows10 ? RGB(240, 240, 240) : RGB(251, 251, 251);
    } else {
        m_stripBackground = RGB(211, 213, 215);
        m_stripLine = RGB(114, 122, 125);
    }
    LoadAlphaBitmap(m_helpImage, kHelpImage);
    LoadAlphaBitmap(m_helpHotImage, kHelpHotImage);
}

LCommandBar::~LCommandBar() {
    // The kept menu is the owner's only while it shows; otherwise it is the bar's to free.
    if (m_keptMenu && !IsWindowMenuShown())
        DestroyMenu(m_keptMenu);
}

void LCommandBar::ComputeMetrics() {
    if (!m_owner)
        return;
    m_stripHeight = m_owner->DluToPixelsY(16);
    m_tabTop = m_owner->DluToPixelsY(1);
    m_tabBottom = m_stripHeight - m_owner->DluToPixelsY(1);
    m_buttonRowHeight = m_owner->DluToPixelsY(16 + 15);
    m_iconHeight = m_owner->DluToPixelsY(15);
    m_minTabWidth = m_owner->DluToPixelsX(37);
    m_tabGap = m_owner->DluToPixelsX(2);
    m_letterWidth = m_owner->DluToPixelsX(4) * 16 / 6;
    m_letterHeight = m_owner->DluToPixelsY(8) * 17 / 13;
    m_separatorWidth = m_owner->DluToPixelsX(5);
    m_overflowWidth = m_owner->DluToPixelsX(11);
}

bool LCommandBar::Attach(const LCommandBarArgs& args) {
    m_owner = args.owner;
    m_ownerWindow = args.owner->Handle();
    m_toolTips = args.toolTips;
    ComputeMetrics();
    m_keptMenu = ::GetMenu(m_ownerWindow);
    m_fileMenu = m_keptMenu ? GetSubMenu(m_keptMenu, 0) : nullptr;
    m_helpMenu = nullptr;
    for (int i = 0; m_keptMenu && i < GetMenuItemCount(m_keptMenu); ++i) {
        wchar_t text[64] = L"";
        GetMenuStringW(m_keptMenu, UINT(i), text, 64, MF_BYPOSITION);
        if (wcscmp(text, L"Help") == 0)
            m_helpMenu = GetSubMenu(m_keptMenu, i);
    }
    BuildGroups(args.groups);
    RECT client;
    GetClientRect(m_ownerWindow, &client);
    if (!Create(args.owner, kCommandBarControlId, 0, 0, client.right, PreferredHeight(),
                WS_CHILD | WS_VISIBLE | WS_TABSTOP))
        return false;
    m_font = reinterpret_cast<HFONT>(SendMessageW(m_ownerWindow, WM_GETFONT, 0, 0));
    if (m_toolTips)
        args.owner->AddToolTip(m_toolTips, kCommandBarControlId, L"");
    PostMessageW(m_window, WM_COMMAND, kAttachedCommand, 0);
    AssignShortcuts(args.shortcuts, args.shortcutCount);
    return true;
}

void LCommandBar::BuildGroups(const LCommandGroupEntry* table) {
    m_groups.clear();
    m_groups.emplace_back();
    wcscpy(m_groups[0].text, L"File");
    for (const LCommandGroupEntry* entry = table; entry && entry->text; ++entry) {
        LCommandGroup group;
        group.commandId = entry->commandId;
        wcsncpy(group.text, entry->text, 259);
        for (int i = 0; i < entry->buttonCount; ++i) {
            const LCommandButtonEntry& b = entry->buttons[i];
            group.buttons.push_back(MakeButton(b.commandId, b.imageId < 0 ? -b.imageId : b.imageId,
                                               b.caption, b.tooltip, b.flags));
        }
        AppendExtraButtons(&group.buttons);
        m_groups.push_back(std::move(group));
    }
    if (m_currentGroup >= int(m_groups.size()))
        m_currentGroup = m_groups.size() > 1 ? 1 : 0;
    AssignAccessLetters();
}

void LCommandBar::AssignAccessLetters() {
    auto used = [this](wchar_t letter, size_t before) {
        for (size_t i = 0; i < before; ++i) {
            if (letter && m_groups[i].letter == letter)
                return true;
        }
        return false;
    };
    for (size_t i = 0; i < m_groups.size(); ++i) {
        wchar_t letter = wchar_t(towupper(m_groups[i].text[0]));
        m_groups[i].letter = used(letter, i) ? 0 : letter;
    }
    for (size_t i = 0; i < m_groups.size(); ++i) {
        LCommandGroup& group = m_groups[i];
        if (group.letter || !group.text[0] || !group.text[1])
            continue;
        wchar_t second = wchar_t(towupper(group.text[1]));
        if (!used(second, m_groups.size()))
            group.letter = second;
    }
}

void LCommandBar::AssignShortcuts(const LShortcut* shortcuts, int count) {
    for (int i = 0; i < count; ++i) {
        for (LCommandGroup& group : m_groups) {
            for (LCommandButton& button : group.buttons) {
                if (button.commandId && button.commandId == shortcuts[i].commandId) {
                    button.shortcutKey = shortcuts[i].key;
                    GetHotkeyDisplayName(shortcuts[i].key, button.shortcutName);
                }
            }
        }
    }
}

void LCommandBar::EnableCommand(int commandId, bool enable) {
    for (size_t g = 0; g < m_groups.size(); ++g) {
        for (LCommandButton& button : m_groups[g].buttons) {
            if (button.commandId != commandId || button.enabled == enable)
                continue;
            button.enabled = enable;
            if (int(g) == m_currentGroup && m_window)
                InvalidateRect(m_window, nullptr, FALSE);
        }
    }
}

bool LCommandBar::FindCommand(int groupStart, int commandId, int* group, int* index) const {
    for (size_t g = size_t(groupStart < 0 ? 0 : groupStart); g < m_groups.size(); ++g) {
        const std::vector<LCommandButton>& buttons = m_groups[g].buttons;
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i].commandId == commandId && !buttons[i].IsSeparator()) {
                *group = int(g);
                *index = int(i);
                return true;
            }
        }
    }
    return false;
}

void LCommandBar::SelectGroup(int group) {
    if (group < 0 || group >= int(m_groups.size()))
        return;
    if (group != m_currentGroup) {
        if (group > 0) {
            m_currentGroup = group;
            if (m_owner)
                m_owner->OnCommand(m_groups[size_t(group)].commandId, 0);
        } else if (m_fileMenu && m_window) {
            POINT at = {m_groups[0].x, m_stripHeight};
            ClientToScreen(m_window, &at);
            m_lastMenuTime = GetTickCount();
            TrackPopupMenu(m_fileMenu, TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, m_ownerWindow,
                           nullptr);
            m_fileMenuClosedTime = GetTickCount();
        }
    }
    LeaveCueMode();
    if (m_window)
        InvalidateRect(m_window, nullptr, FALSE);
}

bool LCommandBar::IsWindowMenuShown() const {
    return m_ownerWindow && ::GetMenu(m_ownerWindow) != nullptr;
}

HMENU LCommandBar::GetWindowMenu() const {
    if (IsWindowMenuShown())
        return ::GetMenu(m_ownerWindow);
    return m_keptMenu;
}

void LCommandBar::ShowWindowMenu(bool show) {
    if (!m_ownerWindow || show == IsWindowMenuShown())
        return;
    SetMenu(m_ownerWindow, show ? m_keptMenu : nullptr);
    if (m_window)
        InvalidateRect(m_window, nullptr, FALSE);
}

void LCommandBar::OnCommand(WPARAM wParam, UINT) {
    if (LOWORD(wParam) == kAttachedCommand && ReadSettingBool(kSection, L"MenuHide", true))
        ShowWindowMenu(false);
}

int LCommandBar::GroupWithLetter(wchar_t letter) const {
    letter = wchar_t(towupper(letter));
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (letter && m_groups[i].letter == letter && !(m_groups[i].flags & kGroupDisabled))
            return int(i);
    }
    return -1;
}

void LCommandBar::LeaveCueMode() {
    if (m_keyMode == kKeysCue) {
        m_keyMode = kKeysNormal;
        if (m_window)
            InvalidateRect(m_window, nullptr, FALSE);
    }
}

bool LCommandBar::PreTranslateKey(UINT message, UINT key) {
    if (!m_window || IsWindowMenuShown())
        return false;
    if (GetCapture() == m_window)
        return true;
    bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    bool isAlt = key == VK_MENU;
    switch (m_keyMode) {
    case kKeysNormal:
        if (isAlt && down)
            return true;
        if (isAlt) {
            if (m_ignoreNextAltRelease) {
                m_ignoreNextAltRelease = false;
                return false;
            }
            m_keyMode = kKeysCue;
            InvalidateRect(m_window, nullptr, FALSE);
            return true;
        }
        if (message == WM_SYSKEYDOWN) {
            int group = GroupWithLetter(wchar_t(key));
            if (group >= 0) {
                m_keyMode = kKeysArmed;
                m_ignoreNextAltRelease = true;
                SelectGroup(group);
                m_keyMode = kKeysArmed;
                return true;
            }
        }
        if (down)
            m_ignoreNextAltRelease = GetKeyState(VK_MENU) < 0;
        return false;
    case kKeysCue:
        if (isAlt) {
            if (!down)
                LeaveCueMode();
            return true;
        }
        if (!down)
            return false;
        if (key == VK_ESCAPE) {
            LeaveCueMode();
            return true;
        }
        if (key == VK_RETURN) {
            LeaveCueMode();
            return false;
        }
        if (GroupWithLetter(wchar_t(key)) >= 0) {
            int group = GroupWithLetter(wchar_t(key));
            SelectGroup(group);
            m_keyMode = kKeysArmed;
            return true;
        }
        return false;
    case kKeysArmed:
        if (down && GroupWithLetter(wchar_t(key)) >= 0) {
            SelectGroup(GroupWithLetter(wchar_t(key)));
            m_keyMode = kKeysArmed;
            return true;
        }
        if (down && key == VK_ESCAPE) {
            m_keyMode = kKeysNormal;
            return true;
        }
        if (!down && (isAlt || GetKeyState(VK_MENU) >= 0))
            return true;
        if (isAlt)
            return true;
        m_keyMode = kKeysNormal;
        return false;
    }
    return false;
}

void LCommandBar::OnFrameMessage(UINT message, WPARAM wParam) {
    bool leave = false;
    switch (message) {
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
        leave = LOWORD(wParam) == 0;
        break;
    case WM_KILLFOCUS:
    case WM_ENDSESSION:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        leave = true;
        break;
    default:
        break;
    }
    if (leave && m_keyMode != kKeysNormal) {
        m_keyMode = kKeysNormal;
        if (m_window)
            InvalidateRect(m_window, nullptr, FALSE);
    }
}

bool LCommandBar::OnKeyUp(UINT key) {
    if (IsWindowMenuShown())
        return false;
    if (key == VK_MENU) {
        m_keyMode = m_keyMode == kKeysCue ? kKeysNormal : kKeysCue;
        Invalidate();
        return true;
    }
    if (GetKeyState(VK_MENU) < 0) {
        int group = GroupWithLetter(wchar_t(key));
        if (group >= 0) {
            SelectGroup(group);
            return true;
        }
    }
    return false;
}

bool LCommandBar::OnShareCommand(int commandId, const wchar_t* homePage) {
    if (!m_share.OnCommand(commandId, homePage))
        return false;
    if (m_window)
        InvalidateRect(m_window, nullptr, FALSE);
    return true;
}

LRESULT LCommandBar::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE)
        return DLGC_WANTARROWS;
    return LBufferedControl::WindowProc(window, message, wParam, lParam);
}
