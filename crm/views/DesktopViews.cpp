#include "crm/views/DesktopViews.h"

#include "crm/contacts/ContactListWindow.h"
#include "crm/main/MainWindow.h"
#include "crm/related/RelatedLists.h"
#include "crm/views/AccountListWindow.h"
#include "crm/views/HomePage.h"

#include <memory>

void AttachDesktopViews(MainWindow& window) {
    window.AttachView(ViewKind::kDashboard, std::make_unique<HomePage>(&window.Options()));
    window.AttachView(ViewKind::kAccounts, std::make_unique<AccountListWindow>(&window.Options()));
    window.AttachView(ViewKind::kContacts, std::make_unique<ContactListWindow>(&window.Options()));
    AttachRelatedItemLists();
}
