#include "crm/views/AccountListWindow.h"

#include "crm/records/RecordDeletes.h"
#include "crm/records/RecordFields.h"

#include <commctrl.h>

const LListColumn kAccountListColumns[] = {
    {L"Account Name", 26, LVCFMT_LEFT, true},
    {L"", 0, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

namespace {

constexpr int kOwnerTypeAccount = 1;

const RelatedListSection kRelatedSections[] = {
    {kAccountContactsList, L"Account Contacts List"},
    {kAccountNotesList, L"Account Notes List"},
    {kAccountTodosList, L"Account To-Do List"},
    {kAccountEventsList, L"Account Event List"},
};

const wchar_t* const kRelatedTabs[] = {L"Contacts", L"Notes", L"To-Do", L"Event", nullptr};

const PanelRecordKind kAccountKind = {
    kAccountListId,
    kAccountTabsId,
    kAccountListColumns,
    kAccountListSection,
    kRelatedTabs,
    kRelatedSections,
    4,
    kAccountNotesList,
    kAccountTodosList,
    kAccountEventsList,
    kAccountContactsList,
    kOwnerTypeAccount,
    kAccountsTable,
    kAccountView,
    0,
    kAccountCommandGroup,
    kCmdAccountTabChanged,
    kCmdAccountListMenu,
    kCmdAccountSelectionChanged,
    kCmdAccountNotesMenu,
    kCmdAccountOpenAttachment,
    kCmdAccountSelectAttachment,
    kCmdAccountDetailFirst,
    L"account",
    kAccountNameEdit,
    L"Delete",
    L"Cancel",
    kAccountDeleteErrorFormat,
    false,
    false,
};

} // namespace

AccountListWindow::AccountListWindow(BusinessOptions* options)
    : PanelRecordWindow(options, kAccountKind), m_panel(this, options) {}

AccountListWindow::~AccountListWindow() = default;

int AccountListWindow::PanelHeight(int height) {
    const int panelWanted = DluToPixelsY(15 * 10 + 28 * 2) + 60;
    const int relatedWanted = DluToPixelsY(18 * 2 + 9 * 10) + 36;
    if (height >= panelWanted + relatedWanted)
        return panelWanted;
    return height - (height < relatedWanted ? height : relatedWanted);
}

void AccountListWindow::RefillPanelLists() {
    m_panel.RefillSalespeople();
    m_panel.RefillPrimaryContacts();
}

void AccountListWindow::LoadPanel(LRecord& record) {
    m_panel.LoadAccount(record);
}

bool AccountListWindow::DeleteRecord(const wchar_t* id) {
    return DeleteAccount(*Options(), id);
}
