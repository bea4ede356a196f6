#pragma once
// The suite launcher's list of a category's products: name (a link to its page), description
// and a button that starts the product or installs it first, drawn on white and scrolled.

#include "crm/suite/SuiteCatalog.h"
#include "crm/suite/SuiteHoverTip.h"
#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/controls/LScrollView.h"

#include <vector>

class SuiteLauncherActions {
public:
    virtual ~SuiteLauncherActions() = default;
    virtual void StartProduct(const SuiteProduct& product) = 0;
    virtual void OpenProductPage(const SuiteProduct& product) = 0;
};

constexpr int kSuiteLaunchCommand = 1001;

class SuiteProgramList : public LScrollView {
public:
    explicit SuiteProgramList(SuiteLauncherActions* actions) : m_actions(actions) {}

    // Creates the fonts and the tooltip once the window exists.
    void Prepare(HFONT dialogFont);
    void SetItems(std::vector<SuiteListItem> items);
    const std::vector<SuiteListItem>& Items() const { return m_items; }

    void DrawContent(const LCanvas& canvas, int* height, int* width, bool measureOnly) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseLeave() override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnRButtonUp(int x, int y) override;

    enum class Part { None, Item, Name, Button };
    struct Hit {
        int item = -1;
        Part part = Part::None;
    };
    // The item and part at a point of the control's client area (as last drawn).
    Hit HitTest(int x, int y) const;
    // The button of an item in client coordinates, as last drawn (empty when not drawn).
    RECT ButtonRect(int item) const;
    RECT NameRect(int item) const;
    const std::wstring& ToolTipText() const { return m_tip.Text(); }

private:
    struct Layout {
        RECT name;
        RECT description;
        RECT item;
        RECT button;
    };
    void Track(const Hit& hit);

    SuiteLauncherActions* m_actions;
    std::vector<SuiteListItem> m_items;
    std::vector<Layout> m_layouts;
    LFont m_bold;
    LFont m_boldUnderlined;
    HFONT m_normal = nullptr;
    Hit m_hot;
    int m_pressed = -1;
    SuiteHoverTip m_tip;
};
