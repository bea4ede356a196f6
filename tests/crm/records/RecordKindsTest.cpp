#include "FixtureBusiness.h"

#include "crm/records/AddressFolding.h"
#include "crm/records/ChoiceLists.h"
#include "crm/records/LeadConversion.h"
#include "crm/records/NoteAttachments.h"
#include "crm/records/RecordDeletes.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "quarn/base/LStringList.h"
#include "quarn/files/FileIO.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Items(const LStringList& list) {
    std::vector<std::wstring> items;
    for (size_t i = 0; i < list.Count(); ++i)
        items.push_back(list.Item(i));
    return items;
}

} // namespace

TEST(RecordLookups, NamesAndIdsOfTheFixture) {
    FixtureBusiness business;
    const BusinessOptions& options = business.Options();
    wchar_t out[260];
    struct Case {
        void (*lookUp)(const BusinessOptions&, const wchar_t*, wchar_t*);
        const wchar_t* key;
        const wchar_t* expected;
    } cases[] = {
        {FindAccountIdByName, L"Acme Ltd", L"2"},
        {FindAccountIdByName, L"acme ltd", L""}, // names compare exactly
        {GetAccountNameById, L"3", L"Globex"},
        {GetAccountNameById, L"42", L""},
        {GetAccountNameById, L"", L""},
        {GetContactNameById, L"2", L"Ms. Ada Byron"},
        {GetContactNameById, L"3", L"Dr.  Who"}, // no first name: two blanks stay
        {GetContactNameById, L"X9", L"Xena"},
        {FindContactIdByName, L"Ms. Ada Byron", L"2"},
        {FindContactIdByName, L"Ada Byron", L""},
        {GetLeadNameById, L"3", L"Solo Person"},
        {GetLeadIdByName, L"Lee New", L"1"},
    };
    for (const Case& c : cases) {
        c.lookUp(options, c.key, out);
        EXPECT_STREQ(out, c.expected) << c.key;
    }
    GetRelatedItemName(options, kRelatedAccount, L"2", out);
    EXPECT_STREQ(out, L"Acme Ltd");
    GetRelatedItemName(options, kRelatedContact, L"2", out);
    EXPECT_STREQ(out, L"Ms. Ada Byron");
    GetRelatedItemName(options, kRelatedLead, L"1", out);
    EXPECT_STREQ(out, L"Lee New");
    GetRelatedItemName(options, 4, L"1", out);
    EXPECT_STREQ(out, L"");
    GetRelatedItemId(options, kRelatedContact, L"Dr.  Who", out);
    EXPECT_STREQ(out, L"3");
    EXPECT_TRUE(AccountNameExists(business.Table(kAccountsTable).c_str(), L"Globex"));
    EXPECT_FALSE(AccountNameExists(business.Table(kAccountsTable).c_str(), L"Glob"));
}

TEST(RecordLookups, RelatedTypeNames) {
    EXPECT_STREQ(GetRelatedTypeName(1), L"Account");
    EXPECT_STREQ(GetRelatedTypeName(2), L"Contact");
    EXPECT_STREQ(GetRelatedTypeName(3), L"Lead");
    EXPECT_STREQ(GetRelatedTypeName(0), L"");
    EXPECT_EQ(ParseRelatedTypeName(L"Lead"), 3);
    EXPECT_EQ(ParseRelatedTypeName(L"lead"), 0);
}

TEST(RecordLookups, ListsStartWithAnEmptyEntry) {
    FixtureBusiness business;
    LStringList list;
    ListOwnCompanyContactNames(business.Options(), list);
    EXPECT_EQ(Items(list), (std::vector<std::wstring>{L"", L"Sam Seller"}));
    ListAccountNames(business.Options(), list);
    ASSERT_EQ(list.Count(), 4u);
    EXPECT_STREQ(list.Item(0), L"");
    ListContactNames(business.Options(), list);
    EXPECT_EQ(list.Count(), 5u);
    FillChoiceList(list, kEventStatuses);
    EXPECT_EQ(Items(list), (std::vector<std::wstring>{L"", L"Planned", L"Held", L"Not Held"}));
    EXPECT_EQ(kIndustries.count, 30u);
    EXPECT_EQ(kLeadSources.count, 14u);
}

TEST(RecordLookups, AddOwnCompanyContactJoinsTheSalespeopleOnce) {
    FixtureBusiness business;
    EXPECT_FALSE(AddOwnCompanyContact(business.Options(), L"sam seller")); // in any case
    EXPECT_FALSE(AddOwnCompanyContact(business.Options(), L""));
    EXPECT_TRUE(AddOwnCompanyContact(business.Options(), L"Pat"));
    EXPECT_FALSE(AddOwnCompanyContact(business.Options(), L"PAT"));
    wchar_t id[260];
    FindContactIdByName(business.Options(), L"Pat", id);
    ASSERT_TRUE(id[0]);
    EXPECT_EQ(business.Field(kContactsTable, id, kContactAccountID), L"1");
    EXPECT_EQ(business.Field(kContactsTable, id, kContactPrimaryAddress), L"1 Main St\r\nPerth");
    LStringList list;
    ListOwnCompanyContactNames(business.Options(), list);
    EXPECT_EQ(Items(list), (std::vector<std::wstring>{L"", L"Sam Seller", L"Pat"}));
}

TEST(RecordLookups, WithoutTheOwnCompanysAccountNoSalespersonIsAdded) {
    FixtureBusiness business;
    ASSERT_TRUE(LRecord::Delete(business.Table(kAccountsTable).c_str(), L"1"));
    EXPECT_FALSE(AddOwnCompanyContact(business.Options(), L"Pat"));
    LStringList list;
    ListOwnCompanyContactNames(business.Options(), list);
    EXPECT_EQ(Items(list), (std::vector<std::wstring>{L""}));
}

TEST(RecordDeletes, OwnCompanysAccountIsRefusedUntilTheCompanyIsRenamed) {
    FixtureBusiness business;
    EXPECT_FALSE(DeleteAccount(business.Options(), L"1"));
    EXPECT_TRUE(business.Exists(kAccountsTable, L"1"));
    LRecord company;
    ASSERT_TRUE(company.Open(kCompanyRecord, business.Table(kMiscTable).c_str()));
    company.SetString(kCompanyName, L"Renamed Co");
    ASSERT_TRUE(company.Flush());
    EXPECT_TRUE(DeleteAccount(business.Options(), L"1"));
    EXPECT_FALSE(business.Exists(kAccountsTable, L"1"));
    EXPECT_FALSE(DeleteAccount(business.Options(), L"1")); // missing now
    EXPECT_FALSE(DeleteAccount(business.Options(), L""));
}

TEST(RecordDeletes, AccountTakesItsItemsAndLeavesItsContactsUnlinked) {
    FixtureBusiness business;
    ASSERT_TRUE(DeleteAccount(business.Options(), L"2"));
    EXPECT_FALSE(business.Exists(kAccountsTable, L"2"));
    EXPECT_FALSE(business.Exists(kNotesTable, L"3"));
    // The contacts are kept, without the link that a new account 2 would otherwise inherit.
    EXPECT_EQ(business.Field(kContactsTable, L"2", kContactAccountID), L"");
    EXPECT_EQ(business.Field(kContactsTable, L"3", kContactAccountID), L"");
    EXPECT_EQ(business.Field(kContactsTable, L"X9", kContactAccountID), L"3");
    LRecord account;
    account.CreateNew(business.Table(kAccountsTable).c_str());
    account.SetString(kAccountName, L"Fresh");
    ASSERT_TRUE(account.Flush());
    EXPECT_STREQ(account.Id(), L"2");
    wchar_t name[260];
    GetContactNameById(business.Options(), L"2", name);
    EXPECT_STREQ(name, L"Ms. Ada Byron");
    EXPECT_EQ(business.Count(kTodosTable), 5);
}

TEST(RecordDeletes, ContactTakesItsItemsWhateverTheCaseOfTheirLink) {
    FixtureBusiness business;
    ASSERT_TRUE(DeleteContactWithRelatedItems(business.Options(), L"x9"));
    EXPECT_FALSE(business.Exists(kContactsTable, L"X9"));
    EXPECT_FALSE(business.Exists(kTodosTable, L"4"));         // related to "x9"
    EXPECT_FALSE(business.Exists(kCalendarNotesTable, L"3")); // related to "X9"
    EXPECT_EQ(business.Count(kTodosTable), 4);
}

TEST(RecordDeletes, ContactTakesNotesWithTheirAttachmentsAndThePrimaryLink) {
    FixtureBusiness business;
    ASSERT_TRUE(FileExists(business.Path(L"Notes\\1\\brochure.txt").c_str()));
    ASSERT_TRUE(DeleteContactWithRelatedItems(business.Options(), L"2"));
    EXPECT_FALSE(business.Exists(kNotesTable, L"1"));
    EXPECT_FALSE(FileExists(business.Path(L"Notes\\1").c_str()));
    EXPECT_FALSE(business.Exists(kTodosTable, L"1"));
    EXPECT_FALSE(business.Exists(kCalendarNotesTable, L"1"));
    EXPECT_TRUE(business.Exists(kTodosTable, L"5")); // a lead's item with the same id stays
    EXPECT_EQ(business.Field(kAccountsTable, L"2", kPrimaryContactID), L"");
    EXPECT_EQ(business.Field(kAccountsTable, L"2", kAccountPhone), L"555-0100");
}

TEST(RecordDeletes, LeadTakesItsItems) {
    FixtureBusiness business;
    ASSERT_TRUE(DeleteLeadAndRelated(business.Options(), L"1"));
    EXPECT_FALSE(business.Exists(kLeadsTable, L"1"));
    EXPECT_FALSE(business.Exists(kNotesTable, L"2"));
    EXPECT_FALSE(business.Exists(kTodosTable, L"2"));
    EXPECT_FALSE(business.Exists(kCalendarNotesTable, L"2"));
    EXPECT_TRUE(business.Exists(kTodosTable, L"1"));
    EXPECT_FALSE(DeleteLeadAndRelated(business.Options(), L"77"));
}

TEST(NoteAttachments, CopyReplacesAndDeleteClears) {
    FixtureBusiness business;
    std::wstring source = business.Path(L"offer.pdf");
    WriteFileBytes(source, "%PDF-1.4 offer");
    LRecord note;
    ASSERT_TRUE(note.Open(L"1", business.Table(kNotesTable).c_str()));
    ASSERT_TRUE(CopyNoteAttachment(business.Options(), note, source.c_str()));
    std::wstring copy = business.Path(L"Notes\\1\\offer.pdf");
    EXPECT_EQ(business.Field(kNotesTable, L"1", kNoteAttachment), copy);
    EXPECT_EQ(ReadFileBytes(copy), "%PDF-1.4 offer");
    EXPECT_FALSE(FileExists(business.Path(L"Notes\\1\\brochure.txt").c_str()));

    ASSERT_TRUE(DeleteNoteAttachments(business.Options(), note));
    EXPECT_EQ(business.Field(kNotesTable, L"1", kNoteAttachment), L"");
    EXPECT_FALSE(FileExists(business.Path(L"Notes\\1").c_str()));
    EXPECT_TRUE(FileExists(source.c_str())); // the source is never touched
}

TEST(NoteAttachments, AnAttachmentElsewhereMovesIntoTheNotesFolder) {
    FixtureBusiness business;
    std::wstring outside = business.Path(L"elsewhere.txt");
    WriteFileBytes(outside, "moved");
    LRecord note;
    ASSERT_TRUE(note.Open(L"3", business.Table(kNotesTable).c_str()));
    note.SetString(kNoteAttachment, outside.c_str());
    EXPECT_TRUE(KeepNoteAttachmentInFolder(business.Options(), note));
    ASSERT_TRUE(note.Flush());
    std::wstring copy = business.Path(L"Notes\\3\\elsewhere.txt");
    EXPECT_EQ(business.Field(kNotesTable, L"3", kNoteAttachment), copy);
    EXPECT_EQ(ReadFileBytes(copy), "moved");
    EXPECT_FALSE(KeepNoteAttachmentInFolder(business.Options(), note)); // already there
}

TEST(NoteAttachments, IdsThatLeaveTheNotesFolderAreNeverUsedAsPaths) {
    FixtureBusiness business;
    wchar_t folder[260];
    for (const wchar_t* id : {L"..", L"..\\Accounts", L"a/b", L"C:\\x", L"", L"1..2"})
        EXPECT_FALSE(GetNoteAttachmentFolder(business.Options(), id, folder)) << id;
    EXPECT_TRUE(GetNoteAttachmentFolder(business.Options(), L"12", folder));
    EXPECT_EQ(std::wstring(folder), business.Path(L"Notes\\12"));

    // A note file named ".." (%2E%2E) with an attachment: clearing it deletes no folder.
    WriteFileBytes(business.Path(L"Notes\\%2E%2E.dat"),
                   "NoteSubject=x&NoteRelatedToType=2&NoteRelatedToID=3&NoteAttachment=a");
    ASSERT_TRUE(DeleteContactWithRelatedItems(business.Options(), L"3"));
    EXPECT_TRUE(business.Exists(kAccountsTable, L"2"));
    EXPECT_TRUE(FileExists(business.Path(L"Notes\\1\\brochure.txt").c_str()));
    EXPECT_TRUE(FileExists(business.Table(kAccountsTable).c_str()));
}

TEST(AddressFolding, OlderFieldsAreFoldedOnePerLineAndSaved) {
    FixtureBusiness business;
    LRecord account;
    ASSERT_TRUE(account.Open(L"3", business.Table(kAccountsTable).c_str()));
    EXPECT_TRUE(FoldAccountAddresses(account));
    EXPECT_EQ(business.Field(kAccountsTable, L"3", kAccountBillingAddress),
              L"7 Elm Rd\r\nSpringfield\r\n4000\r\n");
    EXPECT_EQ(business.Field(kAccountsTable, L"3", kAccountShippingAddress), L"Australia\r\n");
    EXPECT_EQ(business.Field(kAccountsTable, L"3", kAccountBillingStreet), L"");
    EXPECT_FALSE(FoldAccountAddresses(account)); // once folded, nothing more

    LRecord contact;
    ASSERT_TRUE(contact.Open(L"2", business.Table(kContactsTable).c_str()));
    EXPECT_TRUE(FoldContactAddress(contact));
    EXPECT_EQ(business.Field(kContactsTable, L"2", kContactPrimaryAddress), L"2 Bay St\r\nUK\r\n");

    // A combined address already there wins over older fields.
    LRecord lead;
    ASSERT_TRUE(lead.Open(L"1", business.Table(kLeadsTable).c_str()));
    EXPECT_FALSE(FoldLeadAddress(lead));
    EXPECT_EQ(business.Field(kLeadsTable, L"1", kLeadStreet), L"old");
}
