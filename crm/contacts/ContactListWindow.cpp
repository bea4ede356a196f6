#include "crm/contacts/ContactListWindow.h"

#include "crm/records/RecordDeletes.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/related/RelatedLists.h"

#include <commctrl.h>

const LListColumn kContactListColumns[] = {
    {L"Contact Name", 26, LVCFMT_LEFT, true},
    {L"", 0, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

namespace {

const RelatedListSection kRelatedSections[] = {
    {kContactNotesList, L"Contact Notes List"},
    {kContactTodosList, L"Contact To-Do List"},
    {kContactEventsList, L"Contact Event List"},
};

const wchar_t* const kRelatedTabs[] = {L"Notes", L"To-Do", L"Event", nullptr};

const PanelRecordKind kContactKind = {
    kContactListId,
    kContactTabsId,
    kContactListColumns,
    kContactListSection,
    kRelatedTabs,
    kRelatedSections,
    3,
    kContactNotesList,
    kContactTodosList,
    kContactEventsList,
    -1,
    kOwnerContact,
    kContactsTable,
    kContactView,
    1,
    kContactCommandGroup,
    kCmdContactTabChanged,
    kCmdContactListMenu,
    kCmdContactSelectionChanged,
    kCmdContactNotesMenu,
    kCmdContactOpenAttachment,
    kCmdContactSelectAttachment,
    kCmdContactDetailFirst,
    L"contact",
    kContactFirstNameEdit,
    L"Delete",
    L"Cancel",
    nullptr,
    false,
    true,
};

} // namespace

ContactListWindow::ContactListWindow(BusinessOptions* options)
    : PanelRecordWindow(options, kContactKind), m_panel(this, options) {}

ContactListWindow::~ContactListWindow() = default;

int ContactListWindow::PanelHeight(int height) {
    // The split: r is one row of the grid.
    const int r = DluToPixelsY(10) + DluToPixelsY(2 * 2) + 4;
    if (height >= 24 * r)
        return 15 * r;
    return height - 9 * r > 0 ? height - 9 * r : 0;
}

void ContactListWindow::RefillPanelLists() {
    m_panel.RefillAccounts();
    m_panel.RefillSalespeople();
}

void ContactListWindow::LoadPanel(LRecord& record) {
    m_panel.LoadContact(record);
}

bool ContactListWindow::DeleteRecord(const wchar_t* id) {
    return DeleteContactWithRelatedItems(*Options(), id);
}
