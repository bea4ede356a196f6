// Pictures of the account view with its related lists and of the contact view, taken one
// after the other in one process so that they do not catch each other's windows.

#include "RelatedTestSupport.h"

#include "crm/contacts/ContactListWindow.h"
#include "crm/records/RecordFields.h"
#include "crm/related/RelatedLists.h"
#include "crm/views/AccountListWindow.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

#include <gtest/gtest.h>

TEST(Screenshots, AccountWithItsRelatedListsAndTheContactView) {
    AttachRelatedItemLists();
    TestBusiness business;
    business.Put(kAccountsTable, L"1", {{kAccountName, L"Acme Ltd"}});
    business.Put(kAccountsTable, L"2", {{kAccountName, L"Globex"}});
    business.Put(kContactsTable, L"1",
                 {{kContactSalutation, L"Ms."},
                  {kContactFirstName, L"Ada"},
                  {kContactLastName, L"Byron"},
                  {kContactEmail, L"ada@example.com"},
                  {kContactPhoneHome, L"555 0100"},
                  {kContactAccountID, L"1"}});
    business.Put(kContactsTable, L"2",
                 {{kContactFirstName, L"Grace"},
                  {kContactLastName, L"Hopper"},
                  {kContactDescription, L"Buyer"},
                  {kContactAccountID, L"1"}});
    business.Put(kTodosTable, L"1",
                 {{kTodoName, L"Send offer"},
                  {kTodoStatus, L"Open"},
                  {kTodoPriority, L"3"},
                  {kTodoRelatedToType, L"2"},
                  {kTodoRelatedToID, L"1"}});
    business.Put(kNotesTable, L"1",
                 {{kNoteSubject, L"First call"},
                  {kNote, L"Wants a quote by Friday"},
                  {kNoteRelatedToType, L"2"},
                  {kNoteRelatedToID, L"1"}});
    {
        ViewHost host;
        AccountListWindow accounts(&business.Options());
        ASSERT_TRUE(host.Show(accounts));
        ASSERT_TRUE(accounts.SelectRecord(L"Acme Ltd"));
        ASSERT_TRUE(WaitForShownRecord(accounts));
        ASSERT_EQ(accounts.GetListItemCount(kAccountContactsList), 2);
        EXPECT_TRUE(SaveWindowScreenshot(host.Handle(), "account-related-lists"));
    }
    {
        ViewHost host;
        ContactListWindow contacts(&business.Options());
        ASSERT_TRUE(host.Show(contacts));
        ASSERT_TRUE(contacts.SelectRecord(L"ada"));
        ASSERT_TRUE(PumpUntil([&] { return wcscmp(contacts.ShownId(), L"1") == 0; }));
        TabCtrl_SetCurSel(contacts.Item(kContactTabsId), 1);
        SendCommand(contacts.Handle(), kCmdContactTabChanged);
        ASSERT_EQ(contacts.GetListItemCount(kContactTodosList), 1);
        EXPECT_TRUE(SaveWindowScreenshot(host.Handle(), "contact-view"));
    }
}
