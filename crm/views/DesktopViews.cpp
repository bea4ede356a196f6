#include "crm/views/DesktopViews.h"

#include "crm/contacts/ContactListWindow.h"
#include "crm/csv/CsvCommands.h"
#include "crm/main/MainWindow.h"
#include "crm/related/RelatedLists.h"
#include "crm/views/AccountListWindow.h"
#include "crm/views/EventListWindow.h"
#include "crm/views/HomePage.h"
#include "crm/views/LeadListWindow.h"
#include "crm/views/TodoListWindow.h"

#include <memory>

void AttachDesktopViews(MainWindow& window) {
    window.AttachView(ViewKind::kDashboard, std::make_unique<HomePage>(&window.Options()));
    window.AttachView(ViewKind::kAccounts, std::make_unique<AccountListWindow>(&window.Options()));
    window.AttachView(ViewKind::kContacts, std::make_unique<ContactListWindow>(&window.Options()));
    window.AttachView(ViewKind::kLeads, std::make_unique<LeadListWindow>(&window.Options()));
    window.AttachView(ViewKind::kTodos, std::make_unique<TodoListWindow>(&window.Options()));
    window.AttachView(ViewKind::kEvents, std::make_unique<EventListWindow>(&window.Options()));
    AttachRelatedItemLists();
    AttachRecordCsvCommands();
}
