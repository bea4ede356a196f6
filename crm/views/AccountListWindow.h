#pragma once
// The account view of the main window: the list of the accounts of the active business by
// name, the property panel of the account shown, and under it the tabs of its contacts,
// notes, to-dos and events.

#include "crm/views/AccountPropertyPanel.h"
#include "crm/views/PanelRecordWindow.h"

enum AccountWindowControl {
    kAccountListId = 3040,
    kAccountTabsId = 3033,
    kAccountContactsList = 3034,
    kAccountNotesList = 3035,
    kAccountTodosList = 3036,
    kAccountEventsList = 3037,
    kRelatedAddButton = 4444,
    kRelatedDeleteButton = 4445,
    kRelatedEditButton = 4446,
};

enum AccountWindowCommand {
    kCmdAccountTabChanged = 2001,
    kCmdAccountListMenu = 2002,
    kCmdAccountDetailFirst = 2005, // 2005 to 2009: print, preview, e-mail, fax, PDF
    kCmdAccountNotesMenu = 2010,
    kCmdAccountOpenAttachment = 2011,
    kCmdAccountSelectAttachment = 2012,
    kCmdAccountSelectionChanged = 2013,
};

// The command-bar group of the account view.
constexpr int kAccountCommandGroup = 2;
constexpr wchar_t kAccountListSection[] = L"Account List";

class AccountListWindow : public PanelRecordWindow {
public:
    explicit AccountListWindow(BusinessOptions* options);
    ~AccountListWindow() override;

    AccountPropertyPanel& Panel() { return m_panel; }

protected:
    EntityPropertyPanel& DetailPanel() override { return m_panel; }
    void LoadPanel(LRecord& record) override;
    bool DeleteRecord(const wchar_t* id) override;
    int PanelHeight(int height) override;
    void RefillPanelLists() override;

private:
    AccountPropertyPanel m_panel;
};

// The account list's columns: the name and the hidden id.
extern const LListColumn kAccountListColumns[];
// Error text of a delete with failures ("%d" the count).
constexpr wchar_t kAccountDeleteErrorFormat[] =
    L"Error deleting %d account(s). Note that deleting the default business account is not "
    L"allowed.";
