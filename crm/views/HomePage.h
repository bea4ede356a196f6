#pragma once
// The dashboard: the first view of the main window, with three sections side by side: the
// to-do items, the calendar events and the new leads of the active business. A double click
// on a row asks the main window to show that record in its own view. The dashboard has no
// detail pane and creates, deletes, imports and exports nothing.

#include "crm/views/EntityListWindow.h"
#include "crm/views/RecordListSorter.h"
#include "quarn/ui/LBackgroundPainter.h"
#include "quarn/ui/controls/LBannerControl.h"

#include <memory>

class LRecord;

// The background of the dashboard: a gradient between these two.
constexpr COLORREF kHomePageGradientFrom = 0xD6D4BC;
constexpr COLORREF kHomePageGradientTo = 0xB4D3E0;
constexpr int kSectionHeaderHeight = 28;

// What one section shows.
struct HomePageSectionKind {
    int sectionId; // the header control's id
    const wchar_t* title;
    int listId;
    int openCommand;                // sent with notification 4000
    const wchar_t* settingsSection; // of the column widths
    const wchar_t* table;
    const LListColumn* columns; // column 0 holds the record id and is hidden
    const wchar_t* prompt;      // shown while the list is empty
    bool sortable;              // header clicks sort
    // The cells of a record's row after the id (as many as the columns less one), or false
    // when the record is not listed.
    bool (*row)(const LRecord& record, wchar_t (*cells)[260]);
};

extern const HomePageSectionKind kTodoSection;
extern const HomePageSectionKind kCalendarSection;
extern const HomePageSectionKind kNewLeadsSection;

class HomePageSection : public LScrollPage, public LBannerOwner {
public:
    HomePageSection(const HomePageSectionKind& kind, BusinessOptions* options);
    ~HomePageSection() override;

    void OnInitDialog() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    void Layout(int originX, int originY, int clientWidth, int clientHeight) override;
    // The header and the list.
    virtual void CreateBody();
    virtual void LayoutBody(int x, int y, int width, int height);
    // Refills the list from the section's table.
    void Fill();

    const wchar_t* BannerTitle() override { return m_kind.title; }
    void OnBannerClick() override {}

    const HomePageSectionKind& Kind() const { return m_kind; }

private:
    // With exactly one selected row, notification 4000 with the open command and the id.
    void OpenSelected();

    const HomePageSectionKind& m_kind;
    BusinessOptions* m_options;
    LBannerControl m_header;
    RecordListSorter m_sorter;
};

class HomePage : public EntityListWindow {
public:
    explicit HomePage(BusinessOptions* options);
    ~HomePage() override;

    void OnInitDialog() override;
    void OnDestroy() override;
    void UpdateControls() override;
    void Layout(int originX, int originY, int clientWidth, int clientHeight) override;
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The to-do, calendar and new-leads lists, in that order.
    void FillList() override;
    void ClearDetail() override {}
    bool SavePending() override { return true; }
    void ShowMenu() override {}
    bool SelectRecord(const wchar_t*) override { return true; }
    bool ShowRecord(const wchar_t*) override { return true; }
    const wchar_t* ShownId() const override { return L""; }

    HomePageSection& Section(int index) { return *m_sections[index]; }

protected:
    int RecordListId() const override { return kTodoSection.listId; }
    void LoadRecord(const wchar_t*) override {}

private:
    LBackgroundPainter m_background;
    std::unique_ptr<HomePageSection> m_sections[3];
};
