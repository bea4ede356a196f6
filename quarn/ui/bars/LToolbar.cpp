#include "quarn/ui/bars/LToolbar.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/frame/HotkeyNames.h"

#include <commctrl.h>

#include <algorithm>

namespace {

const LToolbarButtonEntry kButtons[] = {
    {1001, 320, L"Print", L"Print this document"},
    {1003, 321, L"Previous", L"Preview Previous Page"},
    {1002, 322, L"Next", L"Preview Next Page"},
    {0, 0, nullptr, nullptr},
    {801, 323, L"Close", L"Close the window (Alt+F4)"},
};
const LShortcut kKeys[] = {{kKeyCtrl | 'P', 1001}, {VK_PRIOR, 1003}, {VK_NEXT, 1002}};

constexpr int kSpacerCommand = 2;

int ButtonCount(HWND toolbar) {
    return int(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
}

TBBUTTON ButtonAt(HWND toolbar, int index) {
    TBBUTTON button = {};
    SendMessageW(toolbar, TB_GETBUTTON, WPARAM(index), reinterpret_cast<LPARAM>(&button));
    return button;
}

bool IsHidden(HWND toolbar, int commandId) {
    return SendMessageW(toolbar, TB_ISBUTTONHIDDEN, WPARAM(commandId), 0) != 0;
}

int ButtonWidth(HWND toolbar, int index) {
    RECT rect = {};
    SendMessageW(toolbar, TB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rect));
    return rect.right - rect.left;
}

void SetButtonWidth(HWND toolbar, int commandId, int width) {
    TBBUTTONINFOW info = {};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_SIZE;
    info.cx = WORD(width > 0 ? width : 0);
    SendMessageW(toolbar, TB_SETBUTTONINFOW, WPARAM(commandId), reinterpret_cast<LPARAM>(&info));
}

} // namespace

LToolbar::~LToolbar() {
    if (m_frame && m_frame->Handle()) {
        m_frame->RemoveMessageHook(WM_NOTIFY, NotifyHook);
        m_frame->RemoveMessageHook(WM_THEMECHANGED, ThemeHook);
        m_frame->RemoveMessageHook(WM_COMMAND, CommandHook);
    }
    if (m_memoryDc) {
        SelectObject(m_memoryDc, m_previousBitmap);
        DeleteDC(m_memoryDc);
    }
    if (m_background)
        DeleteObject(m_background);
}

void LToolbar::AddButton(int commandId, int imageId, const wchar_t* caption, const wchar_t* tooltip,
                         BYTE style, BYTE state) {
    TBBUTTON button = {};
    button.idCommand = commandId;
    button.fsStyle = style;
    button.fsState = state;
    button.iBitmap = I_IMAGENONE;
    if (imageId) {
        HBITMAP bitmap =
            static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(imageId),
                                            IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (bitmap) {
            TBADDBITMAP add = {nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
            button.iBitmap =
                int(SendMessageW(m_toolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&add)));
        }
    }
    if (caption) {
        wchar_t text[80] = {};
        FormatEscaped(text, 79, L"%s", caption); // a double terminator ends the string list
        button.iString = SendMessageW(m_toolbar, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(text));
    }
    SendMessageW(m_toolbar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    if (tooltip && m_tipCount < 16) {
        Tip& tip = m_tips[m_tipCount++];
        tip.commandId = commandId;
        UINT key = FindShortcutKey(kKeys, 3, UINT(commandId));
        wchar_t keyName[64];
        if (key && GetHotkeyDisplayName(key, keyName))
            FormatEscaped(tip.text, 160, L"%s (%s)", tooltip, keyName);
        else
            FormatEscaped(tip.text, 160, L"%s", tooltip);
    }
}

bool LToolbar::Create(LWindow* frame, bool compact) {
    m_frame = frame;
    m_compact = compact;
    m_toolbar = CreateToolbarEx(
        frame->Handle(), WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | CCS_NODIVIDER,
        kToolbarControlId, 0, nullptr, 0, nullptr, 0, 22, 24, 22, 24, sizeof(TBBUTTON));
    if (!m_toolbar)
        return false;
    TBMETRICS metrics = {};
    metrics.cbSize = sizeof metrics;
    metrics.dwMask = TBMF_PAD;
    metrics.cxPad = 0;
    metrics.cyPad = 2;
    SendMessageW(m_toolbar, TB_SETMETRICS, 0, reinterpret_cast<LPARAM>(&metrics));
    SendMessageW(m_toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    for (const LToolbarButtonEntry& entry : kButtons) {
        if (!entry.commandId)
            AddButton(0, 0, nullptr, nullptr, BTNS_SEP, 0);
        else
            AddButton(entry.commandId, entry.imageId, entry.caption, entry.tooltip, BTNS_BUTTON,
                      TBSTATE_ENABLED);
    }
    frame->AddMessageHookSimple(WM_NOTIFY, NotifyHook, this);
    frame->AddMessageHookSimple(WM_THEMECHANGED, ThemeHook, this);
    frame->AddMessageHookSimple(WM_COMMAND, CommandHook, this);
    return true;
}

void LToolbar::AddSuiteButton() {
    AddButton(98, m_compact ? 905 : 315, L"Suite", L"Open the Vantor Suite", BTNS_BUTTON,
              TBSTATE_ENABLED);
}

void LToolbar::AddSpacer() {
    AddButton(0, 0, nullptr, nullptr, BTNS_SEP, 0);
    AddButton(kSpacerCommand, 0, nullptr, nullptr, BTNS_SEP, 0);
}

void LToolbar::AddHelpButton() {
    AddSpacer();
    AddButton(9, m_compact ? 902 : 904, L"Help", L"Display the manual (F1)", BTNS_BUTTON,
              TBSTATE_ENABLED);
}

void LToolbar::AddMoreButton() {
    AddButton(kToolbarMoreCommand, 311, L"More...", nullptr, BTNS_BUTTON,
              TBSTATE_ENABLED | TBSTATE_HIDDEN);
    SetButtonWidth(m_toolbar, kToolbarMoreCommand, m_frame->DluToPixelsX(12));
}

void LToolbar::Layout() {
    if (!m_toolbar)
        return;
    int count = ButtonCount(m_toolbar);
    if (!m_laidOut) {
        m_laidOut = true;
        int widest = 0;
        for (int i = 0; i < count; ++i) {
            TBBUTTON button = ButtonAt(m_toolbar, i);
            if (!(button.fsStyle & BTNS_SEP) && button.idCommand != kToolbarMoreCommand)
                widest = std::max(widest, ButtonWidth(m_toolbar, i));
        }
        int height = m_frame->DluToPixelsY(m_compact ? 20 : 30);
        SendMessageW(m_toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(widest, height));
    }
    RECT client;
    GetClientRect(GetParent(m_toolbar), &client);
    int room = client.right;
    // Everything shown first, then buttons hidden from the right end until the rest fits.
    SendMessageW(m_toolbar, TB_HIDEBUTTON, kToolbarMoreCommand, TRUE);
    SetButtonWidth(m_toolbar, kSpacerCommand, 0);
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = ButtonAt(m_toolbar, i);
        if (button.idCommand && button.idCommand != kToolbarMoreCommand)
            SendMessageW(m_toolbar, TB_HIDEBUTTON, WPARAM(button.idCommand), FALSE);
    }
    auto total = [&]() {
        int sum = 0;
        for (int i = 0; i < count; ++i) {
            TBBUTTON button = ButtonAt(m_toolbar, i);
            if (button.idCommand != kSpacerCommand && !(button.fsState & TBSTATE_HIDDEN))
                sum += ButtonWidth(m_toolbar, i);
        }
        return sum;
    };
    if (total() > room) {
        SendMessageW(m_toolbar, TB_HIDEBUTTON, kToolbarMoreCommand, FALSE);
        for (int i = count - 1; i >= 0 && total() > room; --i) {
            TBBUTTON button = ButtonAt(m_toolbar, i);
            if (button.idCommand && button.idCommand != kToolbarMoreCommand &&
                button.idCommand != kSpacerCommand)
                SendMessageW(m_toolbar, TB_HIDEBUTTON, WPARAM(button.idCommand), TRUE);
        }
    }
    int free = room - total();
    SetButtonWidth(m_toolbar, kSpacerCommand, free);
    SendMessageW(m_toolbar, TB_HIDEBUTTON, kSpacerCommand, free <= 0);
    SendMessageW(m_toolbar, TB_AUTOSIZE, 0, 0);
    RedrawBackground();
}

int LToolbar::HiddenCommands(int* out, int capacity) const {
    int n = 0;
    int count = ButtonCount(m_toolbar);
    for (int i = 0; i < count && n < capacity; ++i) {
        TBBUTTON button = ButtonAt(m_toolbar, i);
        if (button.idCommand && button.idCommand != kSpacerCommand &&
            button.idCommand != kToolbarMoreCommand && !(button.fsStyle & BTNS_SEP) &&
            (button.fsState & TBSTATE_HIDDEN))
            out[n++] = button.idCommand;
    }
    return n;
}

bool LToolbar::IsButtonVisible(int commandId) const {
    return SendMessageW(m_toolbar, TB_COMMANDTOINDEX, WPARAM(commandId), 0) >= 0 &&
           !IsHidden(m_toolbar, commandId);
}

const wchar_t* LToolbar::ToolTipOf(int commandId) const {
    for (int i = 0; i < m_tipCount; ++i) {
        if (m_tips[i].commandId == commandId)
            return m_tips[i].text;
    }
    return nullptr;
}

void LToolbar::ShowOverflowMenu() {
    HMENU menu = CreatePopupMenu();
    int count = ButtonCount(m_toolbar);
    bool separatorDue = false;
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = ButtonAt(m_toolbar, i);
        if (!(button.fsState & TBSTATE_HIDDEN) || button.idCommand == kToolbarMoreCommand)
            continue;
        if (button.fsStyle & BTNS_SEP) {
            separatorDue = GetMenuItemCount(menu) > 0;
            continue;
        }
        wchar_t text[80] = L"";
        SendMessageW(m_toolbar, TB_GETBUTTONTEXTW, WPARAM(button.idCommand),
                     reinterpret_cast<LPARAM>(text));
        if (!text[0])
            continue;
        if (separatorDue)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        separatorDue = false;
        AppendMenuW(menu, MF_STRING | ((button.fsState & TBSTATE_ENABLED) ? 0 : MF_GRAYED),
                    UINT_PTR(button.idCommand), text);
    }
    RECT rect = {};
    SendMessageW(m_toolbar, TB_GETRECT, kToolbarMoreCommand, reinterpret_cast<LPARAM>(&rect));
    POINT at = {rect.right, rect.bottom};
    ClientToScreen(m_toolbar, &at);
    TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_TOPALIGN, at.x, at.y, 0, m_frame->Handle(), nullptr);
    DestroyMenu(menu);
    SendMessageW(m_toolbar, TB_PRESSBUTTON, kToolbarMoreCommand, FALSE);
}

void LToolbar::RedrawBackground() {
    RECT client;
    GetClientRect(m_toolbar, &client);
    HDC screen = GetDC(m_toolbar);
    if (!m_memoryDc) {
        m_memoryDc = CreateCompatibleDC(screen);
    }
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right > 0 ? client.right : 1,
                                            client.bottom > 0 ? client.bottom : 1);
    ReleaseDC(m_toolbar, screen);
    HGDIOBJ previous = SelectObject(m_memoryDc, bitmap);
    if (!m_previousBitmap)
        m_previousBitmap = previous;
    if (m_background)
        DeleteObject(m_background);
    m_background = bitmap;
    LCanvas canvas{m_memoryDc, client};
    if (IsWindows8OrLater()) {
        FillRectWithColor(canvas, RGB(251, 251, 251));
    } else {
        COLORREF face = GetSysColor(COLOR_BTNFACE);
        COLORREF bottom =
            RGB(GetRValue(face) * 87 / 100, GetGValue(face) * 87 / 100, GetBValue(face) * 87 / 100);
        if (!FillGradientRect(client, canvas, false, RGB(255, 255, 255), bottom)) {
            for (int y = 0; y < client.bottom; ++y) {
                int t = client.bottom > 1 ? y * 100 / (client.bottom - 1) : 0;
                COLORREF line = RGB(255 + (GetRValue(bottom) - 255) * t / 100,
                                    255 + (GetGValue(bottom) - 255) * t / 100,
                                    255 + (GetBValue(bottom) - 255) * t / 100);
                FillCanvasRectWithColor(canvas, line, 0, y, client.right, 1);
            }
        }
    }
    InvalidateRect(m_toolbar, nullptr, TRUE);
}

INT_PTR LToolbar::NotifyHook(LWindow* window, WPARAM, LPARAM lParam, LMessageHook* hook) {
    auto* self = static_cast<LToolbar*>(hook->object);
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->hwndFrom == self->m_toolbar && header->code == NM_CUSTOMDRAW) {
        auto* draw = reinterpret_cast<NMTBCUSTOMDRAW*>(lParam);
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT && self->m_memoryDc) {
            RECT client;
            GetClientRect(self->m_toolbar, &client);
            BitBlt(draw->nmcd.hdc, 0, 0, client.right, client.bottom, self->m_memoryDc, 0, 0,
                   SRCCOPY);
            SetWindowLongPtrW(window->Handle(), DWLP_MSGRESULT, 0);
            return 1;
        }
    }
    if (header->hwndFrom == self->m_toolbar && header->code == TBN_DRAGOUT) {
        auto* notify = reinterpret_cast<NMTOOLBARW*>(lParam);
        SendMessageW(self->m_toolbar, TB_PRESSBUTTON, WPARAM(notify->iItem), FALSE);
        return 1;
    }
    if (header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        if (const wchar_t* text = self->ToolTipOf(int(header->idFrom))) {
            info->lpszText = const_cast<wchar_t*>(text);
            return 1;
        }
    }
    return 0;
}

INT_PTR LToolbar::CommandHook(LWindow*, WPARAM wParam, LPARAM, LMessageHook* hook) {
    if (LOWORD(wParam) != kToolbarMoreCommand)
        return 0;
    static_cast<LToolbar*>(hook->object)->ShowOverflowMenu();
    return 1;
}

INT_PTR LToolbar::ThemeHook(LWindow*, WPARAM, LPARAM, LMessageHook* hook) {
    auto* self = static_cast<LToolbar*>(hook->object);
    self->m_laidOut = false;
    self->Layout();
    return 0;
}
