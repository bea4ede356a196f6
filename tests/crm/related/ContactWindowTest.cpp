#include "RelatedTestSupport.h"

#include "crm/contacts/ContactListWindow.h"
#include "crm/records/RecordFields.h"
#include "crm/related/RelatedLists.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

#include <gtest/gtest.h>

namespace {

class ContactView : public testing::Test {
protected:
    void SetUp() override {
        AttachRelatedItemLists();
        business.Put(kAccountsTable, L"1", {{kAccountName, L"Acme Ltd"}});
        business.Put(kContactsTable, L"1",
                     {{kContactSalutation, L"Ms."},
                      {kContactFirstName, L"Ada"},
                      {kContactLastName, L"Byron"},
                      {kContactAccountID, L"1"}});
        business.Put(kContactsTable, L"2",
                     {{kContactFirstName, L"Charles"}, {kContactLastName, L"Babbage"}});
    }
    HWND Panel() { return view.Panel().Handle(); }
    // Types into a panel control and leaves it: the save command runs.
    void Type(int controlId, const wchar_t* text, int saveCommand) {
        SetDlgItemTextW(Panel(), controlId, text);
        SendCommand(Panel(), saveCommand);
    }
    void StartNewContact() {
        SendCommand(view.Handle(), kCmdEntityNew);
        ASSERT_EQ(view.ShownId()[0], 0);
    }

    TestBusiness business;
    ViewHost host;
    ContactListWindow view{&business.Options()};
};

} // namespace

TEST_F(ContactView, OpeningTheViewWithNoContactShownShowsTheFirstRowOfTheSortedList) {
    ASSERT_TRUE(host.Show(view));
    ASSERT_EQ(view.GetListItemCount(kContactListId), 2);
    EXPECT_EQ(view.GetSelectedListRow(kContactListId), 0);
    ASSERT_TRUE(WaitForShownRecord(view));
    // "Charles Babbage" sorts before "Ms. Ada Byron".
    EXPECT_STREQ(view.ShownId(), L"2");
    wchar_t first[64];
    GetDlgItemTextW(Panel(), kContactFirstNameEdit, first, 64);
    EXPECT_STREQ(first, L"Charles");
}

TEST_F(ContactView, AFullNameOfAnotherContactIsRefusedWithTheNameBalloon) {
    ASSERT_TRUE(host.Show(view));
    ASSERT_TRUE(WaitForShownRecord(view));
    StartNewContact();
    SetDlgItemTextW(Panel(), kContactPrefixEdit, L"Ms.");
    SetDlgItemTextW(Panel(), kContactLastNameEdit, L"Byron");
    Type(kContactFirstNameEdit, L"Ada", kSaveContactFirstName);
    EXPECT_EQ(BalloonTextOf(Panel(), kContactFirstNameEdit),
              L"A contact already exists with same name. Please edit name details.");
    EXPECT_BALLOON_TITLE(BalloonTitleOf(Panel(), kContactFirstNameEdit), L"Invalid Contact Name");
    EXPECT_EQ(business.Count(kContactsTable), 2);
    EXPECT_EQ(view.ShownId()[0], 0);
}

TEST_F(ContactView, TheSameFullNameOnTheContactThatHasItIsAccepted) {
    ASSERT_TRUE(host.Show(view));
    ASSERT_TRUE(view.SelectRecord(L"ms. ada"));
    ASSERT_TRUE(PumpUntil([&] { return wcscmp(view.ShownId(), L"1") == 0; }));
    Type(kContactFirstNameEdit, L"Ada", kSaveContactFirstName);
    Type(kContactLastNameEdit, L"Lovelace", kSaveContactLastName);
    EXPECT_EQ(business.Field(kContactsTable, L"1", kContactLastName), L"Lovelace");
    int row = view.GetSelectedListRow(kContactListId);
    wchar_t name[64];
    view.GetListItemText(kContactListId, row, 0, name);
    EXPECT_STREQ(name, L"Ms. Ada Lovelace");
}

TEST_F(ContactView, ALastNameAloneCreatesNoContact) {
    ASSERT_TRUE(host.Show(view));
    ASSERT_TRUE(WaitForShownRecord(view));
    StartNewContact();
    Type(kContactLastNameEdit, L"Smith", kSaveContactLastName);
    Type(kContactPrefixEdit, L"Mr.", kSaveContactPrefix);
    EXPECT_EQ(business.Count(kContactsTable), 2);
    EXPECT_EQ(view.ShownId()[0], 0);
    EXPECT_EQ(view.GetListItemCount(kContactListId), 2);

    Type(kContactFirstNameEdit, L"John", kSaveContactFirstName);
    EXPECT_EQ(business.Count(kContactsTable), 3);
    EXPECT_STREQ(view.ShownId(), L"3");
    EXPECT_EQ(business.Field(kContactsTable, L"3", kContactLastName), L"Smith");
}

TEST_F(ContactView, TheEmptyAccountItemDetachesTheContactAndDisablesTheOpenButton) {
    ASSERT_TRUE(host.Show(view));
    ASSERT_TRUE(view.SelectRecord(L"ada"));
    ASSERT_TRUE(PumpUntil([&] { return wcscmp(view.ShownId(), L"1") == 0; }));
    HWND accounts = GetDlgItem(Panel(), kContactAccountList);
    wchar_t shown[64] = L"";
    GetWindowTextW(accounts, shown, 64);
    EXPECT_STREQ(shown, L"Acme Ltd");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Panel(), kOpenAccountButton)));

    SendMessageW(accounts, CB_SETCURSEL, 0, 0);
    SendCommand(Panel(), kSaveContactAccount);
    EXPECT_EQ(business.Field(kContactsTable, L"1", kContactAccountID), L"");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Panel(), kOpenAccountButton)));
}

TEST_F(ContactView, AnotherFieldWithNoContactShownAsksForTheFirstName) {
    ASSERT_TRUE(host.Show(view));
    ASSERT_TRUE(WaitForShownRecord(view));
    StartNewContact();
    Type(kContactTitleEdit, L"Engineer", kSaveContactTitle);
    EXPECT_EQ(BalloonTextOf(Panel(), kContactFirstNameEdit),
              L"Please enter First Name before entering any other details.");
    EXPECT_EQ(business.Count(kContactsTable), 2);
}

TEST_F(ContactView, ANoteAddedToAContactBelongsToTheContact) {
    ASSERT_TRUE(host.Show(view));
    ASSERT_TRUE(WaitForShownRecord(view));
    WhenWindowShows(L"Add Note", [](HWND dialog) {
        SetItemText(dialog, 101, L"Call notes");
        PressOk(dialog);
    });
    SendCommand(view.Handle(), kCmdRelatedAdd, BN_CLICKED);
    EXPECT_EQ(business.Field(kNotesTable, L"1", kNoteRelatedToType), L"2");
    EXPECT_EQ(business.Field(kNotesTable, L"1", kNoteRelatedToID), view.ShownId());
    EXPECT_EQ(view.GetListItemCount(kContactNotesList), 1);
}
