#pragma once
// "Featured Tasks": up to three tasks of the current category, each a link that starts its
// product, with "Try It Now" beside it.

#include "crm/suite/SuiteHoverTip.h"
#include "crm/suite/SuiteProgramList.h"
#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/controls/LControl.h"

#include <vector>

class FeaturedTasksView : public LBufferedControl {
public:
    explicit FeaturedTasksView(SuiteLauncherActions* actions) : m_actions(actions) {}
    ~FeaturedTasksView() override;

    // Fonts (the dialog's, 2 smaller, plain and underlined), icon and tooltip.
    void Prepare();
    void SetTasks(std::vector<const SuiteTask*> tasks);
    const std::vector<const SuiteTask*>& Tasks() const { return m_tasks; }

    void Draw(const LCanvas& canvas) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseLeave() override;
    void OnLButtonUp(int x, int y) override;

    // The task line at the point as last drawn, -1 when none.
    int TaskAt(int x, int y) const;
    RECT TaskRect(int task) const;
    const std::wstring& ToolTipText() const { return m_tip.Text(); }

private:
    void SetHot(int task);

    SuiteLauncherActions* m_actions;
    std::vector<const SuiteTask*> m_tasks;
    std::vector<RECT> m_lines;
    LFont m_plain;
    LFont m_underlined;
    HICON m_icon = nullptr;
    int m_hot = -1;
    SuiteHoverTip m_tip;
};
