#include "quarn/ui/taskpane/ExplorerItems.h"

#include "quarn/ui/LWindow.h"
#include "quarn/ui/taskpane/LExplorerBar.h"

#include <vssym32.h>

namespace {

constexpr COLORREF kLinkColor = RGB(66, 142, 255);
constexpr COLORREF kHotColor = RGB(33, 93, 198);
constexpr int kExpandIcon = 925;
constexpr int kCollapseIcon = 926;

HICON LoadSizedIcon(int id) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                         IMAGE_ICON, 18, 21, LR_DEFAULTCOLOR));
}

void RepaintInParent(HWND window) {
    HWND parent = GetParent(window);
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    InvalidateRect(parent, &rect, FALSE);
    InvalidateRect(window, nullptr, FALSE);
}

} // namespace

int MeasureLinkHeight(HDC dc, const wchar_t* text, int width) {
    RECT rect = {0, 0, width > 1 ? width : 1, 0};
    DrawTextW(dc, text, -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return rect.bottom;
}

HWND LExplorerItem::CreateIn(HWND parent, int id, DWORD style, DWORD exStyle, LWindow* owner) {
    HWND window =
        CreateWindowExW(exStyle, L"LPC", L"", style, 0, 0, 10, 10, parent,
                        reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
    if (window)
        Bind(window, owner);
    return window;
}

HCURSOR LExplorerItem::LinkCursor() {
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    return hand ? hand : LoadCursorW(nullptr, IDC_SIZENS);
}

LRESULT LExplorerItem::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Enter reaches the item instead of pressing the dialog's default button.
    if (message == WM_GETDLGCODE && lParam &&
        reinterpret_cast<MSG*>(lParam)->message == WM_KEYDOWN &&
        reinterpret_cast<MSG*>(lParam)->wParam == VK_RETURN)
        return DLGC_WANTALLKEYS;
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
        RepaintInParent(window);
    return LBufferedControl::WindowProc(window, message, wParam, lParam);
}

void LExplorerItem::DrawParentBackground(const LCanvas& canvas) {
    // The parent paints into this DC through WM_PRINTCLIENT, shifted to our position.
    HWND parent = GetParent(m_window);
    POINT origin = {0, 0};
    MapWindowPoints(m_window, parent, &origin, 1);
    POINT previous;
    OffsetViewportOrgEx(canvas.dc, -origin.x, -origin.y, &previous);
    SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc), PRF_CLIENT);
    SetViewportOrgEx(canvas.dc, previous.x, previous.y, nullptr);
}

// ---- header

LExplorerHeader::LExplorerHeader(LExplorerBar* bar, LExplorerGroup* group, const wchar_t* title)
    : m_bar(bar), m_group(group), m_title(title), m_expandIcon(LoadSizedIcon(kExpandIcon)),
      m_collapseIcon(LoadSizedIcon(kCollapseIcon)) {}

LExplorerHeader::~LExplorerHeader() {
    if (m_expandIcon)
        DestroyIcon(m_expandIcon);
    if (m_collapseIcon)
        DestroyIcon(m_collapseIcon);
}

void LExplorerHeader::Toggle() {
    m_group->collapsed = !m_group->collapsed;
    PostMessageW(m_bar->Handle(), WM_SIZE, 0, 0);
    Invalidate();
}

bool LExplorerHeader::OnKeyDown(UINT key) {
    if (key != VK_RETURN)
        return false;
    Toggle();
    return true;
}

void LExplorerHeader::OnMouseEnter() {
    m_hot = true;
    LExplorerTheme& theme = m_bar->GroupTheme();
    if (!(theme.IsOpen() && theme.IsControlPanel() && !theme.customColors))
        Invalidate();
}

void LExplorerHeader::OnMouseLeave() {
    m_hot = false;
    Invalidate();
}

void LExplorerHeader::OnMouseMove(int, int) {
    SetCursorIfChanged(LinkCursor());
}

void LExplorerHeader::Draw(const LCanvas& canvas) {
    HDC dc = canvas.dc;
    RECT rect = {0, 0, m_width, m_height};
    LExplorerTheme& theme = m_bar->GroupTheme();
    COLORREF color = m_hot ? kHotColor : kLinkColor;
    if (theme.customColors)
        color = m_hot ? theme.hotHeaderColor : theme.headerColor;
    HGDIOBJ oldFont = SelectObject(dc, theme.headerFont.Handle());
    SetBkMode(dc, TRANSPARENT);
    if (theme.IsOpen() && !theme.IsControlPanel()) {
        if (!theme.customColors)
            color = theme.ThemeTextColor(m_hot ? 12 : 8);
        DrawParentBackground(canvas);
        theme.api.drawThemeBackground(theme.api.Theme(), dc, 8, 1, &rect, nullptr);
        RECT button = {rect.right - 24, rect.top, rect.right, rect.bottom};
        int part = m_group->collapsed ? 7 : 6;
        theme.api.drawThemeBackground(theme.api.Theme(), dc, part, m_hot ? 2 : 1, &button, nullptr);
        RECT text = {rect.left + 9, rect.top, rect.right - 22, rect.bottom};
        SetTextColor(dc, color);
        DrawTextW(dc, Title(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    } else if (theme.IsOpen()) {
        if (!theme.customColors)
            color = theme.ThemeTextColor(3);
        DrawParentBackground(canvas);
        SetTextColor(dc, color);
        RECT dot = {rect.left, rect.top, rect.left + 9, rect.bottom};
        DrawTextW(dc, L"\u00B7", 1, &dot, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        RECT text = {rect.left + 9, rect.top, rect.right, rect.bottom};
        DrawTextW(dc, Title(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    } else {
        FillRect(dc, &rect, m_brush.Handle());
        HICON icon = m_group->collapsed ? m_collapseIcon : m_expandIcon;
        if (icon)
            DrawIconEx(dc, rect.right - 20 - 18, (rect.bottom - 21) / 2, icon, 18, 21, 0, nullptr,
                       DI_NORMAL);
        RECT text = {rect.left + 8, rect.top, rect.right - 40, rect.bottom};
        SetTextColor(dc, color);
        DrawTextW(dc, Title(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (GetFocus() == m_window)
        DrawFocusRect(dc, &rect);
    SelectObject(dc, oldFont);
}

// ---- link

LExplorerLink::LExplorerLink(LExplorerBar* bar, int command, const wchar_t* text)
    : m_bar(bar), m_text(text), m_command(command) {}

void LExplorerLink::SendCommand() {
    if (m_command == -1)
        return;
    HWND container = GetParent(m_window);
    HWND mainWindow = GetParent(GetParent(container));
    PostMessageW(mainWindow, WM_COMMAND, WPARAM(m_command), 0);
}

bool LExplorerLink::OnKeyDown(UINT key) {
    if (key != VK_RETURN)
        return false;
    SendCommand();
    return true;
}

void LExplorerLink::OnMouseEnter() {
    if (m_command == -1)
        return;
    m_hot = true;
    Invalidate();
}

void LExplorerLink::OnMouseLeave() {
    m_hot = false;
    Invalidate();
}

void LExplorerLink::OnMouseMove(int, int) {
    if (m_command != -1)
        SetCursorIfChanged(LinkCursor());
}

void LExplorerLink::Draw(const LCanvas& canvas) {
    HDC dc = canvas.dc;
    RECT rect = {0, 0, m_width, m_height};
    LExplorerTheme& theme = m_bar->GroupTheme();
    if (theme.IsOpen())
        DrawParentBackground(canvas);
    else
        FillRect(dc, &rect, m_brush.Handle());
    COLORREF color = m_hot ? kHotColor : kLinkColor;
    if (theme.customColors)
        color = m_hot ? theme.hotLinkColor : theme.linkColor;
    else if (theme.IsOpen())
        color = theme.ThemeTextColor(theme.IsControlPanel() ? 3 : (m_hot ? 1 : 5));
    HFONT font = m_hot ? theme.hotLinkFont.Handle() : theme.linkFont.Handle();
    if (m_command == -1 && bold)
        font = theme.boldLinkFont.Handle();
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT text = {rect.left + 10, rect.top, rect.right - 10, rect.bottom};
    DrawTextW(dc, Text(), -1, &text, DT_WORDBREAK | DT_NOPREFIX);
    if (GetFocus() == m_window)
        DrawFocusRect(dc, &rect);
    SelectObject(dc, oldFont);
}

// ---- group

LExplorerGroup::LExplorerGroup(LExplorerBar* bar, const wchar_t* title)
    : m_bar(bar), m_header(bar, this, title) {}

void LExplorerGroup::PaintPaneBackground(HDC dc) {
    POINT origin = {0, 0};
    MapWindowPoints(m_window, m_bar->Handle(), &origin, 1);
    POINT previous;
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
    RECT pane;
    GetClientRect(m_bar->Handle(), &pane);
    m_bar->PaintBackground(dc, pane);
    SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
}

int LExplorerGroup::HeaderHeight(HDC dc) {
    LExplorerTheme& theme = m_bar->GroupTheme();
    if (theme.IsOpen() && !theme.IsControlPanel() && theme.api.getThemePartSize) {
        RECT right = {0, 0, 20, 20};
        SIZE size = {0, 0};
        if (SUCCEEDED(
                theme.api.getThemePartSize(theme.api.Theme(), dc, 6, 1, &right, TS_TRUE, &size)) &&
            size.cy > 0)
            return size.cy + 8;
    }
    HGDIOBJ old = SelectObject(dc, theme.headerFont.Handle());
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    return metrics.tmHeight + 8;
}

int LExplorerGroup::BodyHeight(HDC dc, int width) {
    HGDIOBJ old = SelectObject(dc, m_bar->GroupTheme().linkFont.Handle());
    int height = 13;
    for (auto& link : m_links) {
        if (link->visible)
            height += MeasureLinkHeight(dc, link->Text(), width - 20) + 7;
    }
    SelectObject(dc, old);
    return height;
}

void LExplorerGroup::PaintBody(HDC dc) {
    LExplorerTheme& theme = m_bar->GroupTheme();
    RECT client;
    GetClientRect(m_window, &client);
    if (theme.IsOpen() && theme.IsControlPanel()) {
        PaintPaneBackground(dc);
        return;
    }
    if (collapsed)
        return;
    HDC measure = GetDC(m_window);
    int header = HeaderHeight(measure);
    ReleaseDC(m_window, measure);
    RECT body = {0, header, client.right, client.bottom};
    if (theme.IsOpen() && theme.api.drawThemeBackground)
        theme.api.drawThemeBackground(theme.api.Theme(), dc, 5, 0, &body, nullptr);
    else
        FillRect(dc, &body, m_brush.Handle());
}

void LExplorerGroup::Draw(const LCanvas& canvas) {
    // The header covers the top; what shows around it is the pane's background.
    PaintPaneBackground(canvas.dc);
    PaintBody(canvas.dc);
}

LRESULT LExplorerGroup::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PRINTCLIENT) {
        PaintBody(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return LExplorerItem::WindowProc(window, message, wParam, lParam);
}
