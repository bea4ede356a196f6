#include "FixtureBusiness.h"

#include "crm/records/LeadConversion.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"

#include "support/FaultyFileSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ConvertCase {
    const wchar_t* leadId;
    bool answer;
    const wchar_t* result;
    int newAccounts;
    int newContacts;
};

const ConvertCase kCases[] = {
    {L"1", true, L"A new account Initech and contact Lee New have been created successfully!", 1,
     1},
    {L"2", true,
     L"No Account or Contact is created. The Account and Contact may already exist or the "
     L"company name is empty!",
     0, 0},
    {L"3", true, L"A new contact Solo Person has been created successfully!", 0, 1},
    {L"4", true, L"A new account Newco has been created successfully!", 1, 0},
    {L"5", true, L"A new contact Mia Moe has been created successfully!", 0, 1},
    {L"99", false, L"Convert failed. Can not open lead record.", 0, 0},
    {L"", false, L"Convert failed. Can not open lead record.", 0, 0},
};

class ConvertLeadCase : public testing::TestWithParam<ConvertCase> {};

} // namespace

TEST_P(ConvertLeadCase, CreatesWhatIsMissingAndSaysSo) {
    const ConvertCase& c = GetParam();
    FixtureBusiness business;
    int accounts = business.Count(kAccountsTable);
    int contacts = business.Count(kContactsTable);
    wchar_t result[kConvertResultSize];
    EXPECT_EQ(ConvertLead(business.Options(), c.leadId, result), c.answer);
    EXPECT_STREQ(result, c.result);
    EXPECT_EQ(business.Count(kAccountsTable), accounts + c.newAccounts);
    EXPECT_EQ(business.Count(kContactsTable), contacts + c.newContacts);
    if (c.answer) {
        EXPECT_EQ(business.Field(kLeadsTable, c.leadId, kLeadStatus), L"Converted");
    }
}

INSTANTIATE_TEST_SUITE_P(Fixture, ConvertLeadCase, testing::ValuesIn(kCases));

TEST(ConvertLead, NewAccountAndContactAreLinkedAndTakeTheLeadsItems) {
    FixtureBusiness business;
    const BusinessOptions& options = business.Options();
    wchar_t result[kConvertResultSize], accountId[260], contactId[260];
    ASSERT_TRUE(ConvertLead(options, L"1", result));
    FindAccountIdByName(options, L"Initech", accountId);
    FindContactIdByName(options, L"Lee New", contactId);
    ASSERT_TRUE(accountId[0] && contactId[0]);
    EXPECT_EQ(business.Field(kAccountsTable, accountId, kPrimaryContactID), contactId);
    EXPECT_EQ(business.Field(kAccountsTable, accountId, kAccountAssignedTo), L"Sam Seller");
    EXPECT_EQ(business.Field(kAccountsTable, accountId, kAccountEmployees), L"42");
    EXPECT_EQ(business.Field(kAccountsTable, accountId, kAccountIndustry), L"Technology");
    EXPECT_EQ(business.Field(kAccountsTable, accountId, kAccountBillingAddress), L"9 Loop Rd");
    EXPECT_EQ(business.Field(kAccountsTable, accountId, kAccountPhone), L"555-0199");
    EXPECT_EQ(business.Field(kContactsTable, contactId, kContactAccountID), accountId);
    EXPECT_EQ(business.Field(kContactsTable, contactId, kContactDoNotCall), L"1");
    EXPECT_EQ(business.Field(kContactsTable, contactId, kContactLeadSource), L"Web Site");
    EXPECT_EQ(business.Field(kContactsTable, contactId, kContactPhoneWork), L"555-0199");
    struct Item {
        const wchar_t* table;
        const wchar_t* id;
        const wchar_t* typeField;
        const wchar_t* idField;
    } moved[] = {
        {kNotesTable, L"2", kNoteRelatedToType, kNoteRelatedToID},
        {kTodosTable, L"2", kTodoRelatedToType, kTodoRelatedToID},
        {kCalendarNotesTable, L"2", kCalendarNoteRelatedToType, kCalendarNoteRelatedToID},
    };
    for (const Item& item : moved) {
        EXPECT_EQ(business.Field(item.table, item.id, item.typeField), L"2");
        EXPECT_EQ(business.Field(item.table, item.id, item.idField), contactId);
    }
    // An item of contact 1 or of another lead stays where it was.
    EXPECT_EQ(business.Field(kTodosTable, L"5", kTodoRelatedToType), L"3");
}

TEST(ConvertLead, ContactOnlyIsLinkedToTheAccountFoundByCompany) {
    FixtureBusiness business;
    wchar_t result[kConvertResultSize], contactId[260];
    ASSERT_TRUE(ConvertLead(business.Options(), L"5", result));
    FindContactIdByName(business.Options(), L"Mia Moe", contactId);
    EXPECT_EQ(business.Field(kContactsTable, contactId, kContactAccountID), L"2");
    ASSERT_TRUE(ConvertLead(business.Options(), L"3", result)); // no company: no account
    FindContactIdByName(business.Options(), L"Solo Person", contactId);
    EXPECT_EQ(business.Field(kContactsTable, contactId, kContactAccountID), L"");
}

// A failed save of the new account, or of the new contact (after which the new account is
// removed again), converts nothing and says so.
TEST(ConvertLead, AFailedSaveConvertsNothing) {
    for (const wchar_t* failing : {L"Accounts\\4.dat", L"Contacts\\4.dat"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(failing)));
        FixtureBusiness business;
        FaultyFileSystem files;
        files.FailOpens(business.Path(failing), ERROR_ACCESS_DENIED);
        wchar_t result[kConvertResultSize];
        EXPECT_FALSE(ConvertLead(business.Options(), L"1", result));
        EXPECT_STREQ(result, L"Convert failed. The new account or contact could not be saved.");
        EXPECT_EQ(business.Count(kAccountsTable), 3);
        EXPECT_EQ(business.Count(kContactsTable), 4);
        EXPECT_EQ(business.Field(kLeadsTable, L"1", kLeadStatus), L"New");
        EXPECT_EQ(business.Field(kNotesTable, L"2", kNoteRelatedToType), L"3");
        EXPECT_EQ(business.Field(kTodosTable, L"2", kTodoRelatedToID), L"1");
    }
}

TEST(ConvertLead, ALeadHeldByAnotherProgramIsNotConverted) {
    FixtureBusiness business;
    FaultyFileSystem files;
    files.Hold(business.Path(L"Leads\\2.dat"));
    wchar_t result[kConvertResultSize];
    // The lead cannot be opened at all while another program holds it.
    EXPECT_FALSE(ConvertLead(business.Options(), L"2", result));
    EXPECT_STREQ(result, L"Convert failed. Can not open lead record.");
}
