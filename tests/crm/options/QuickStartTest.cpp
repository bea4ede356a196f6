#include "OptionsFixture.h"

#include "crm/options/QuickStartPage.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "support/WindowTestSupport.h"

TEST_F(OptionsTest, QuickStartFinishStoresTheCompanyAndItsAccount) {
    ModalRun run = RunQuickStart(*m_options, [](HWND page) {
        SetDlgItemTextW(page, kQuickStartNameId, L" Acme ");
        SetDlgItemTextW(page, kQuickStartAddressId, L"1 High Street");
    });
    ASSERT_TRUE(run.result);
    EXPECT_EQ(Field(L"Misc", L"Company", kCompanyName), L"Acme");
    EXPECT_EQ(Field(L"Misc", L"Company", kCompanyAddress), L"1 High Street");
    // An empty box stores nothing.
    EXPECT_EQ(Field(L"Misc", L"Company", kCompanyContact), L"");
    EXPECT_TRUE(AccountNameExists(m_root.Join(L"Accounts").c_str(), L"Acme"));
}

TEST_F(OptionsTest, QuickStartRefusesAnEmptyOrTakenName) {
    PutRecord(L"Misc", L"Company", "Name=Acme");
    std::wstring branch = AddBusiness(L"1", "Name=Branch");
    BusinessOptions business(branch.c_str());
    struct Case {
        const wchar_t* name;
        const wchar_t* balloon;
    } cases[] = {
        {L"aCME", L"Business name already exists."},
        {L"  ", L"Please Input Business Name."},
    };
    for (const Case& c : cases) {
        ModalRun run = RunQuickStart(business, [&](HWND page) {
            SetDlgItemTextW(page, kQuickStartNameId, c.name);
        });
        EXPECT_FALSE(run.result);
        EXPECT_EQ(run.balloon, c.balloon);
    }
    EXPECT_EQ(Field(L"Misc", L"Company", kCompanyName, branch), L"Branch");
    EXPECT_FALSE(AccountNameExists((branch + L"\\Accounts").c_str(), L"aCME"));
}
