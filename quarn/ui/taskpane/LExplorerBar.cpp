#include "quarn/ui/taskpane/LExplorerBar.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/LWindow.h"

#include <commctrl.h>

namespace {

constexpr wchar_t kSection[] = L"EBar";

void TopicName(wchar_t* out, int n) {
    FormatEscaped(out, 32, L"topic%d", n);
}

} // namespace

LExplorerBar::LExplorerBar() = default;

LExplorerBar::~LExplorerBar() {
    if (m_toolTip && IsWindow(m_toolTip))
        DestroyWindow(m_toolTip);
    for (auto& group : m_groups) {
        if (group->Handle() && IsWindow(group->Handle()))
            DestroyWindow(group->Handle());
    }
}

bool LExplorerBar::Create(LWindow* owner, const wchar_t* const* groupTitles,
                          const LExplorerLinkEntry* links) {
    HWND pane =
        LControl::Create(owner, kExplorerBarControlId, 0, 0, 10, 10,
                         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL, WS_EX_CLIENTEDGE);
    if (!pane)
        return false;
    m_ownerWindow = owner->Handle();
    m_paneTheme.Create(pane);
    m_groupTheme.Create(pane);
    m_toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, pane, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    for (int i = 0; groupTitles && groupTitles[i]; ++i) {
        auto group = std::make_unique<LExplorerGroup>(this, groupTitles[i]);
        HWND container = group->CreateIn(pane, kExplorerFirstGroupId + i,
                                         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP,
                                         WS_EX_CONTROLPARENT, owner);
        if (!container)
            continue;
        group->Header().CreateIn(container, kExplorerHeaderId, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                 WS_EX_CONTROLPARENT, owner);
        m_groups.push_back(std::move(group));
    }
    for (const LExplorerLinkEntry* entry = links; entry && entry->text; ++entry) {
        if (entry->group < 0 || entry->group >= int(m_groups.size()))
            continue;
        LExplorerGroup& group = *m_groups[size_t(entry->group)];
        auto link = std::make_unique<LExplorerLink>(this, entry->command, entry->text);
        HWND window =
            link->CreateIn(group.Handle(), kExplorerFirstLinkId + int(group.Links().size()),
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, owner);
        if (!window)
            continue;
        if (m_toolTip && entry->tooltip) {
            TTTOOLINFOW tool = {};
            tool.cbSize = sizeof tool;
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = pane;
            tool.uId = reinterpret_cast<UINT_PTR>(window);
            tool.lpszText = const_cast<wchar_t*>(entry->tooltip);
            SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
        group.Links().push_back(std::move(link));
    }
    for (size_t n = 0; n < m_groups.size(); ++n) {
        wchar_t name[32];
        TopicName(name, int(n));
        m_groups[n]->collapsed = ReadUserSettingBool(kSection, name, false);
    }
    LayoutGroups();
    UpdateScrollRanges();
    return true;
}

void LExplorerBar::SaveGroupStates() const {
    for (size_t n = 0; n < m_groups.size(); ++n) {
        wchar_t name[32];
        TopicName(name, int(n));
        WriteUserSettingBool(kSection, name, m_groups[n]->collapsed);
    }
}

int LExplorerBar::ContentHeightFor(int width) {
    HDC dc = GetDC(m_window);
    int height = 16;
    for (auto& group : m_groups) {
        if (!group->visible)
            continue;
        height += group->HeaderHeight(dc) + 16;
        if (!group->collapsed)
            height += group->BodyHeight(dc, width);
    }
    ReleaseDC(m_window, dc);
    return height;
}

void LExplorerBar::LayoutGroups() {
    if (!m_window || m_laying)
        return;
    m_laying = true;
    RECT client;
    GetClientRect(m_window, &client);
    int width = client.right - 20;
    if (client.bottom >= ContentHeightFor(width))
        m_vPos = 0;
    HDC dc = GetDC(m_window);
    int y = 12 - m_vPos;
    for (auto& group : m_groups) {
        if (!group->visible) {
            ShowWindow(group->Handle(), SW_HIDE);
            continue;
        }
        int header = group->HeaderHeight(dc);
        int body = group->collapsed ? 0 : group->BodyHeight(dc, width);
        MoveWindow(group->Handle(), 10, y, width, header + body, TRUE);
        ShowWindow(group->Handle(), SW_SHOW);
        MoveWindow(group->Header().Handle(), 0, 0, width, header, TRUE);
        int linkY = header + 10;
        HGDIOBJ old = SelectObject(dc, m_groupTheme.linkFont.Handle());
        for (auto& link : group->Links()) {
            if (!link->visible || group->collapsed) {
                ShowWindow(link->Handle(), SW_HIDE);
                continue;
            }
            int h = MeasureLinkHeight(dc, link->Text(), width - 20);
            MoveWindow(link->Handle(), 0, linkY, width, h, TRUE);
            ShowWindow(link->Handle(), SW_SHOW);
            linkY += h + 7;
        }
        SelectObject(dc, old);
        y += header + body + 12;
    }
    ReleaseDC(m_window, dc);
    m_laying = false;
}

void LExplorerBar::OnSize() {
    LayoutGroups();
}

void LExplorerBar::OnScroll() {
    m_hPos = GetScrollPos(m_window, SB_HORZ);
    m_vPos = GetScrollPos(m_window, SB_VERT);
    m_drawnVPos = m_vPos;
    m_drawnHPos = m_hPos;
    LayoutGroups();
    InvalidateRect(m_window, nullptr, FALSE);
    SetFocus(m_window);
}

void LExplorerBar::PaintBackground(HDC dc, const RECT& rect) {
    if (m_paneTheme.IsOpen() && m_paneTheme.api.drawThemeBackground)
        m_paneTheme.api.drawThemeBackground(m_paneTheme.api.Theme(), dc, 1, 0, &rect, nullptr);
    else
        FillRect(dc, &rect, m_background.Handle());
}

void LExplorerBar::DrawContent(const LCanvas& canvas, int* height, int* width, bool measureOnly) {
    RECT client;
    GetClientRect(m_window, &client);
    *width = 0; // the pane scrolls vertically only
    *height = ContentHeightFor(client.right - 20);
    if (!measureOnly)
        PaintBackground(canvas.dc, client);
}

LRESULT LExplorerBar::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST:
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_PRINTCLIENT: {
        RECT client;
        GetClientRect(window, &client);
        PaintBackground(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_THEMECHANGED:
        m_paneTheme.Reopen(window);
        m_groupTheme.Reopen(window);
        LayoutGroups();
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_SIZE:
        // Also posted by a header after a click: lay out again with the new heights.
        RefreshSize();
        LayoutGroups();
        UpdateScrollRanges();
        LayoutGroups();
        return 0;
    default:
        return LScrollView::WindowProc(window, message, wParam, lParam);
    }
}
