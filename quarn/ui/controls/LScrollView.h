#pragma once
// An owner-drawn control that draws a virtual surface larger than itself and scrolls it.

#include "quarn/ui/controls/LControl.h"

class LScrollView : public LBufferedControl {
public:
    LScrollView() = default;

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Draws the surface at the current position.
    void Draw(const LCanvas& canvas) override;
    // Draws the surface, or with measureOnly only reports its size.
    virtual void DrawContent(const LCanvas& canvas, int* height, int* width, bool measureOnly) = 0;
    // Moves the window contents from the last drawn position to the current one.
    virtual void ScrollToPosition();

    void UpdateScrollRanges();
    void SetVerticalPos(int position);
    void SetHorizontalPos(int position);
    void OnVScrollCode(int code);
    void OnHScrollCode(int code);

    int HorizontalPos() const { return m_hPos; }
    int VerticalPos() const { return m_vPos; }
    int ContentWidth() const { return m_contentWidth; }
    int ContentHeight() const { return m_contentHeight; }

protected:
    int m_hPos = 0;
    int m_vPos = 0;
    int m_hPage = 0;
    int m_vPage = 0;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    int m_drawnHPos = 0;
    int m_drawnVPos = 0;

private:
    void OnScrollCode(int bar, int code);
    // Range and page of one bar for the content length; the position re-clamped.
    void SetBarRange(int bar, int content, int client, int* page, int* position, int* drawn);
};
