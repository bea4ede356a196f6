#pragma once
// The options sheet's "Web Accounts" page: the web users (table WebAccounts of the primary
// business) with their Enabled flag as the row's check box; add, remove and edit them through
// the user account dialog.

#include "crm/options/OptionsPages.h"
#include "quarn/ui/lists/LListSorter.h"

enum WebAccountsPageControl : int {
    kWebAccountListId = 150,
    kAddWebAccountId = 153,
    kRemoveWebAccountId = 154,
    kEditWebAccountId = 155,
};

extern const wchar_t kConfirmRemoveText[]; // "Are you sure you wish to delete the selected user(s) ?"
extern const wchar_t kConfirmRemoveCaption[]; // "Confirm Remove"

class WebAccountsPage : public OptionsPage, private LListItemChangedHandler {
public:
    void OnInitDialog() override;
    bool ValidateOk() override;
    void OnHelp() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    void UpdateControls() override;

private:
    void OnListItemChanged(LWindow* window, NMLISTVIEW* change) override;
    void Fill();
    void EditSelected();
    void RemoveSelected();
    // Stores the row's check box as the account's Enabled flag; a removed account stays gone.
    void StoreEnabled(int row, bool enabled);

    LListSorter m_sorter;
    bool m_filling = false;
};
