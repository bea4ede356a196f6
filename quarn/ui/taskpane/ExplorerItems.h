#pragma once
// The windows inside a task pane: a group's container (its body), the group's header that
// collapses and expands it, and the links that send commands to the main window.

#include "quarn/base/LString.h"
#include "quarn/ui/controls/LControl.h"

#include <memory>
#include <vector>

class LExplorerBar;
class LExplorerGroup;

// The height of a link's text word-wrapped to the width in the DC's font.
int MeasureLinkHeight(HDC dc, const wchar_t* text, int width);

// A task-pane window of class "LPC" made inside another control's window.
class LExplorerItem : public LBufferedControl {
public:
    HWND CreateIn(HWND parent, int id, DWORD style, DWORD exStyle, LWindow* owner);
    // Enter and focus changes, shared by headers and links.
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The hand cursor, or the north-south sizing cursor where the system has no hand.
    static HCURSOR LinkCursor();
    // Paints what lies behind this window (the container's body or the pane).
    void DrawParentBackground(const LCanvas& canvas);
};

class LExplorerHeader : public LExplorerItem {
public:
    LExplorerHeader(LExplorerBar* bar, LExplorerGroup* group, const wchar_t* title);
    ~LExplorerHeader() override;

    void Draw(const LCanvas& canvas) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseMove(int, int) override;
    void OnLButtonDown(int, int) override { Toggle(); }
    bool OnKeyDown(UINT key) override;
    void Toggle();

    const wchar_t* Title() const { return m_title.Text(); }
    bool IsHot() const { return m_hot; }

private:
    LExplorerBar* m_bar;
    LExplorerGroup* m_group;
    LString m_title;
    bool m_hot = false;
    HICON m_expandIcon;
    HICON m_collapseIcon;
    LSolidBrush m_brush{RGB(251, 252, 254)};
};

class LExplorerLink : public LExplorerItem {
public:
    LExplorerLink(LExplorerBar* bar, int command, const wchar_t* text);

    void Draw(const LCanvas& canvas) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseMove(int, int) override;
    void OnLButtonDown(int, int) override { SendCommand(); }
    bool OnKeyDown(UINT key) override;
    // WM_COMMAND with the link's command to the main window (the container's parent's parent).
    void SendCommand();

    int Command() const { return m_command; }
    const wchar_t* Text() const { return m_text.Text(); }
    bool visible = true;
    bool bold = false;

private:
    LExplorerBar* m_bar;
    LString m_text;
    int m_command;
    bool m_hot = false;
    LSolidBrush m_brush{RGB(214, 223, 247)};
};

class LExplorerGroup : public LExplorerItem {
public:
    LExplorerGroup(LExplorerBar* bar, const wchar_t* title);

    void Draw(const LCanvas& canvas) override;
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    LExplorerHeader& Header() { return m_header; }
    std::vector<std::unique_ptr<LExplorerLink>>& Links() { return m_links; }
    // Body height for the group's width: 13 + each visible link's wrapped height + 7.
    int BodyHeight(HDC dc, int width);
    int HeaderHeight(HDC dc);
    void PaintBody(HDC dc);
    // The pane's background behind this container.
    void PaintPaneBackground(HDC dc);

    bool visible = true;
    bool collapsed = false;

private:
    LExplorerBar* m_bar;
    LExplorerHeader m_header;
    std::vector<std::unique_ptr<LExplorerLink>> m_links;
    LSolidBrush m_brush{RGB(214, 223, 247)};
};
