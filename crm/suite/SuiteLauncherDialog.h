#pragma once
// The suite launcher (template 45): the maker's products by category, each started or
// installed on demand from its button, a few featured tasks, a search of the maker's site and
// links to its pages.

#include "crm/suite/FeaturedTasksView.h"
#include "crm/suite/SuiteProgramList.h"
#include "crm/suite/SuiteProgramStart.h"
#include "quarn/ui/LWindow.h"

#include <functional>
#include <string>
#include <vector>

constexpr int kSuiteTemplate = 45;
constexpr int kSuiteTabsId = 107;
constexpr int kSuiteListId = 110;
constexpr int kSuiteFeaturedId = 111;
constexpr int kSuiteSearchEditId = 113;
constexpr int kSuiteSearchButtonId = 114;
constexpr int kSuiteIndexButtonId = 120;
constexpr int kSuiteIndexLinkId = 121;
constexpr int kSuiteNewsletterButtonId = 123;
constexpr int kSuiteNewsletterLinkId = 124;
constexpr int kSuiteHomeButtonId = 126;
constexpr int kSuiteHomeLinkId = 127;
constexpr int kSuiteSiteButtonId = 128;
constexpr int kSuiteSiteLabelId = 129;

class SuiteLauncherDialog : public LWindow, public SuiteLauncherActions {
public:
    // category: the tab to show, or null / empty for the stored one.
    explicit SuiteLauncherDialog(const wchar_t* category);

    void OnInitDialog() override;
    void OnDestroy() override;
    // Enter in the search box searches; the dialog itself has no OK.
    bool ValidateOk() override;
    void OnHelp() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void StartProduct(const SuiteProduct& product) override;
    void OpenProductPage(const SuiteProduct& product) override;

    // Fills the list and the featured tasks with the category of that tab.
    void ShowCategory(int tab);
    int CurrentTab() const;
    const std::vector<std::wstring>& Categories() const { return m_categories; }
    SuiteProgramList& ProgramList() { return m_list; }
    FeaturedTasksView& FeaturedTasks() { return m_featured; }

    // Tests replace how installed products are told and how products start.
    SuiteInstalledTest installedTest = IsSuiteProductInstalled;
    std::function<bool(const SuiteProduct&, HWND)> startProgram = StartSuiteProgram;

private:
    void Search();
    std::wstring SenderAddress() const;
    bool IsLinkLabel(HWND control) const;

    std::wstring m_requested;
    std::vector<std::wstring> m_categories;
    SuiteProgramList m_list{this};
    FeaturedTasksView m_featured{this};
};

// Runs the dialog modally over the owner.
void ShowSuiteDialog(HWND owner, const wchar_t* category);
