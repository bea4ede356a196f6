#include "crm/business/BusinessOptions.h"
#include "crm/main/OwnCompanySeeding.h"
#include "crm/records/RecordFields.h"
#include "quarn/base/LString.h"
#include "quarn/files/DataRoot.h"
#include "quarn/settings/Settings.h"
#include "quarn/store/LRecordIterator.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class OwnCompanySeeding : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_settings.IsActive());
        SetDataRootFolder(m_root.Path());
        CreateDirectoryW(m_root.Join(L"Misc").c_str(), nullptr);
    }
    void TearDown() override { SetDataRootFolder(nullptr); }

    void PutCompany(const std::string& line) {
        WriteFileBytes(m_root.Join(L"Misc\\Company.dat"), line);
    }
    // name -> the record's field values of the table, by the key field.
    std::map<std::wstring, std::wstring> Table(const wchar_t* table, const wchar_t* key,
                                               const wchar_t* field) {
        std::map<std::wstring, std::wstring> out;
        CreateDirectoryW(m_root.Join(table).c_str(), nullptr);
        for (LRecordIterator it(m_root.Join(table).c_str()); it.current.IsBound(); it.Next()) {
            wchar_t k[260], v[260];
            it.current.GetString(k, key, L"");
            it.current.GetString(v, field, L"");
            out[k] = v;
        }
        return out;
    }

    TestFolder m_root;
    RegistrySandbox m_settings;
};

} // namespace

TEST_F(OwnCompanySeeding, CreatesTheAccountWithItsSalespeopleOnce) {
    PutCompany("Name=Acme&Address=1%20High%20Street");
    WriteUserSettingInt(L"SalesPersonList", L"Count", 3);
    WriteUserSetting(L"SalesPersonList", L"Item 1", L"Ann");
    WriteUserSetting(L"SalesPersonList", L"Item 2", L"");
    WriteUserSetting(L"SalesPersonList", L"Item 3", L"Bob");
    BusinessOptions options;
    EXPECT_TRUE(SeedOwnCompany(options));
    auto accounts = Table(L"Accounts", kAccountName, kAccountBillingAddress);
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[L"Acme"], L"1 High Street");
    auto contacts = Table(L"Contacts", kContactFirstName, kContactPrimaryAddress);
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[L"Ann"], L"1 High Street");
    EXPECT_EQ(contacts[L"Bob"], L"1 High Street");

    EXPECT_FALSE(SeedOwnCompany(options));
    EXPECT_EQ(Table(L"Accounts", kAccountName, kAccountName).size(), 1u);
}

TEST_F(OwnCompanySeeding, ARenamedAccountIsCreatedAgainWithoutDoublingSalespeople) {
    PutCompany("Name=Acme");
    WriteUserSettingInt(L"SalesPersonList", L"Count", 1);
    WriteUserSetting(L"SalesPersonList", L"Item 1", L"Ann");
    BusinessOptions options;
    ASSERT_TRUE(SeedOwnCompany(options));
    // The user renames the account.
    for (LRecordIterator it(m_root.Join(L"Accounts").c_str()); it.current.IsBound(); it.Next())
        it.current.SetString(kAccountName, L"Acme Renamed");
    EXPECT_TRUE(SeedOwnCompany(options));
    auto accounts = Table(L"Accounts", kAccountName, kAccountBillingAddress);
    EXPECT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[L"Acme"], L""); // no address: none is set
    EXPECT_EQ(Table(L"Contacts", kContactFirstName, kContactFirstName).size(), 1u);
}

TEST_F(OwnCompanySeeding, AnEmptyCompanyNameSeedsNothing) {
    PutCompany("Name=");
    BusinessOptions options;
    EXPECT_FALSE(SeedOwnCompany(options));
    EXPECT_TRUE(Table(L"Accounts", kAccountName, kAccountName).empty());
}

TEST_F(OwnCompanySeeding, ALongAddressIsKeptWholeOnTheAccountAndTheSalespeople) {
    // Four lines of 150 characters each: far past one line field.
    std::wstring address;
    for (int line = 0; line < 4; ++line)
        address += std::wstring(150, wchar_t(L'a' + line)) + L"\r\n";
    LRecord company;
    company.OpenOrCreate(kCompanyRecord, m_root.Join(L"Misc").c_str());
    company.SetString(kCompanyName, L"Acme");
    company.SetString(kCompanyAddress, address.c_str());
    ASSERT_TRUE(company.Flush());
    company.Close();
    WriteUserSettingInt(L"SalesPersonList", L"Count", 1);
    WriteUserSetting(L"SalesPersonList", L"Item 1", L"Ann");
    BusinessOptions options;
    ASSERT_TRUE(SeedOwnCompany(options));
    const struct {
        const wchar_t* table;
        const wchar_t* field;
    } stored[] = {{L"Accounts", kAccountBillingAddress}, {L"Contacts", kContactPrimaryAddress}};
    for (const auto& s : stored) {
        LRecordIterator it(m_root.Join(s.table).c_str());
        ASSERT_TRUE(it.current.IsBound()) << s.table;
        LString value;
        it.current.GetLString(s.field, value);
        EXPECT_EQ(std::wstring(value.Text()), address) << s.table;
    }
}
