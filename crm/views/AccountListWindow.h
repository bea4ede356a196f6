#pragma once
// The account view of the main window: the list of the accounts of the active business by
// name, the property panel of the account shown, and under it the tabs of its contacts,
// notes, to-dos and events.

#include "crm/views/AccountPropertyPanel.h"
#include "crm/views/EntityListWindow.h"
#include "crm/views/RecordListSorter.h"
#include "quarn/ui/LBackgroundPainter.h"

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

class AccountListWindow : public EntityListWindow {
public:
    explicit AccountListWindow(BusinessOptions* options);
    ~AccountListWindow() override;

    void OnInitDialog() override;
    void OnDestroy() override;
    void UpdateControls() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    void Layout(int originX, int originY, int clientWidth, int clientHeight) override;

    void FillList() override;
    void ClearDetail() override;
    bool SavePending() override;
    void ShowMenu() override;
    void ExportCsv() override;
    void ImportCsv() override;
    const wchar_t* ShownId() const override { return m_panel.ShownId(); }
    LListSorter* RelatedSorter(RelatedListKind kind) override;

    // Selects the row whose name is exactly the text (case-sensitive) and moves the focus to
    // the list; false when there is none.
    bool SelectByName(const wchar_t* name);
    // After the name was saved: a new account's row is appended and selected, a renamed one's
    // name changes.
    void UpdateListRow(bool added, const wchar_t* id, const wchar_t* name);

    AccountPropertyPanel& Panel() { return m_panel; }
    LListSorter& ListSorter() { return m_listSorter; }

protected:
    int RecordListId() const override { return kAccountListId; }
    void LoadRecord(const wchar_t* id) override;

private:
    void NewAccount();
    void DeleteSelectedAccounts();
    bool RunReportCommand(UINT command);

    LBackgroundPainter m_background;
    AccountPropertyPanel m_panel;
    LListSorter m_listSorter;
    LListSorter m_contactsSorter;
    LListSorter m_notesSorter;
    RecordListSorter m_todosSorter;
    RecordListSorter m_eventsSorter;
};

// The account list's columns: the name and the hidden id.
extern const LListColumn kAccountListColumns[];
// Error text of a delete with failures ("%d" the count).
constexpr wchar_t kAccountDeleteErrorFormat[] =
    L"Error deleting %d account(s). Note that deleting the default business account is not "
    L"allowed.";
