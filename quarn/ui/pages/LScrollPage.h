#pragma once
// A child dialog whose controls sit on a virtual page larger than the window: it keeps the
// scrolled origin, its scroll bars and the wheel, and lays its controls out through Layout.

#include "quarn/ui/LWindow.h"

class LScrollPage : public LWindow {
public:
    LScrollPage(bool horizontalBar, bool verticalBar, bool staticEdge);
    ~LScrollPage() override;

    void OnInitDialog() override = 0;
    // Posts IDHELP to the parent, so the window that holds the page opens its help.
    void OnHelp() override;
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void EnableChildren(bool enable);
    // Places the controls relative to the scrolled origin (0 or negative).
    virtual void Layout(int originX, int originY, int clientWidth, int clientHeight) = 0;
    virtual void OnHScroll(int code);
    virtual void OnVScroll(int code);
    virtual void OnMouseWheel(int delta);

    // Creates the page as a modeless child of the parent window.
    bool Create(HWND parent);
    void SetContentHeight(int height);
    void ScrollTo(int vertical, int horizontal);
    void UpdateScrollBars();
    int GetClientWidth() const;
    int GetClientHeight() const;
    void Move(int x, int y, int width, int height);

    // Keep a bar visible (disabled) when the content fits.
    void KeepBarsVisible(bool horizontal, bool vertical);
    int HorizontalPos() const { return m_hPos; }
    int VerticalPos() const { return m_vPos; }
    int ContentWidth() const { return m_contentWidth; }
    int ContentHeight() const { return m_contentHeight; }

    static constexpr int kContentWidth = 800;

protected:
    bool m_horizontalBar;
    bool m_verticalBar;
    bool m_keepHorizontal = false;
    bool m_keepVertical = false;
    bool m_staticEdge;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    int m_hPos = 0;
    int m_vPos = 0;
    int m_lineStep = 10;
    int m_wheelAccumulator = 0;

private:
    void SetBar(int bar, int content, int client, bool keepVisible);
    // The new position of one bar for a scroll code; lineDlu dialog units per line.
    int ScrollCodePosition(int bar, int code, int position, int line, int page) const;
};
