#pragma once
// The task pane at the left of the main window: a scrolling column of groups, each with a
// header that collapses or expands it and links that send commands to the main window. It
// follows the system's visual style and keeps which groups are collapsed in the per-user
// settings section "EBar" ("topic%d", true for collapsed).

#include "quarn/ui/controls/LScrollView.h"
#include "quarn/ui/taskpane/ExplorerItems.h"
#include "quarn/ui/taskpane/LExplorerTheme.h"

constexpr int kExplorerBarControlId = 1107;
constexpr int kExplorerFirstGroupId = 90;
constexpr int kExplorerHeaderId = 91;
constexpr int kExplorerFirstLinkId = 200;

// A link of the pane's table; the table ends with an entry whose text is null. A command of
// -1 makes a plain label.
struct LExplorerLinkEntry {
    int group;
    int command;
    const wchar_t* text;
    const wchar_t* tooltip;
};

class LExplorerBar : public LScrollView {
public:
    LExplorerBar();
    ~LExplorerBar() override;

    // Creates the pane in the owner with a group per title (the list ends with null) and the
    // links of the table; the collapsed states come from the settings.
    bool Create(LWindow* owner, const wchar_t* const* groupTitles, const LExplorerLinkEntry* links);
    // Writes the collapsed state of every group ("EBar\topic%d").
    void SaveGroupStates() const;

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize() override;
    void OnLButtonDown(int, int) override { SetFocus(m_window); }
    void OnRButtonDown(int, int) override { SetFocus(m_window); }
    void OnMButtonDown(int, int) override { SetFocus(m_window); }
    void DrawContent(const LCanvas& canvas, int* height, int* width, bool measureOnly) override;
    void ScrollToPosition() override { OnScroll(); }
    // After a scroll: reads the positions, lays the groups out again, takes the focus.
    virtual void OnScroll();

    // Places the groups and their headers and links for the client size.
    void LayoutGroups();
    int ContentHeightFor(int width);
    int GroupCount() const { return int(m_groups.size()); }
    LExplorerGroup& Group(int index) { return *m_groups[size_t(index)]; }
    LExplorerTheme& PaneTheme() { return m_paneTheme; }
    LExplorerTheme& GroupTheme() { return m_groupTheme; }
    HWND MainWindow() const { return m_ownerWindow; }
    HWND ToolTip() const { return m_toolTip; }
    HBRUSH BackgroundBrush() const { return m_background.Handle(); }
    // Paints the pane's background into a DC of the pane (also for WM_PRINTCLIENT).
    void PaintBackground(HDC dc, const RECT& rect);

private:
    LExplorerTheme m_paneTheme;
    LExplorerTheme m_groupTheme;
    std::vector<std::unique_ptr<LExplorerGroup>> m_groups;
    HWND m_toolTip = nullptr;
    HWND m_ownerWindow = nullptr;
    int m_controlId = kExplorerBarControlId;
    LSolidBrush m_background{RGB(58, 110, 165)};
    bool m_laying = false;
};
