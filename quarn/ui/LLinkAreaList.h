#pragma once
// Clickable areas drawn by a window itself (links in a custom-drawn view): a click posts the
// area's command to the owner, the hand cursor shows over an area, and moving onto another
// area posts its hover command, on which the owner may show a tip (ShowHoverTip).

#include "quarn/ui/MouseListener.h"

#include <vector>

class LLinkAreaList : public LMouseListener {
public:
    struct Area {
        int id;
        int x, y, width, height;
        int clickCommand;
        int hoverCommand; // 0: none
    };

    LLinkAreaList() = default;
    ~LLinkAreaList() override;
    LLinkAreaList(const LLinkAreaList&) = delete;
    LLinkAreaList& operator=(const LLinkAreaList&) = delete;

    // The window becomes the owner and its mouse messages come to the list.
    void Attach(LWindow* window);
    void AddArea(const Area& area);
    // Before the owner lays its areas out again.
    void ClearAreas();
    // The id of the topmost (last added) area at the point, -1 when none.
    int AreaAt(int x, int y) const;
    int HoveredArea() const { return m_hovered; }
    // A tip with the text beside the cursor while it stays over the hovered area.
    void ShowHoverTip(const wchar_t* text);
    HWND HoverTip() const { return m_tip; }

    void OnLButtonDown(int x, int y, UINT keys) override;
    void OnMouseMove(int x, int y, UINT keys) override;
    void OnMouseLeave() override;

private:
    const Area* Find(int x, int y) const;
    void LeaveAreas();
    void DestroyHoverTip();

    std::vector<Area> m_areas;
    HWND m_owner = nullptr;
    HCURSOR m_cursor = nullptr; // the cursor the list set last
    int m_hovered = -1;
    HWND m_tip = nullptr;
};
