#include "OptionsFixture.h"

#include "crm/options/OptionsSheet.h"
#include "crm/options/UserAccountDialog.h"
#include "crm/options/WebAccountsPage.h"
#include "crm/web/WebAccounts.h"
#include "quarn/store/LRecord.h"
#include "support/LogCollector.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

namespace {

void FillAccount(HWND dialog, const wchar_t* name, const wchar_t* email, const wchar_t* password) {
    SetDlgItemTextW(dialog, kAccountDisplayNameId, name);
    if (email)
        SetDlgItemTextW(dialog, kAccountEmailId, email);
    SetDlgItemTextW(dialog, kAccountPasswordId, password);
}

} // namespace

TEST_F(OptionsTest, NewWebAccountChecks) {
    PutRecord(L"WebAccounts", L"ann@example.com", "DisplayName=Ann&Enabled=1");
    struct Case {
        const wchar_t* email;
        const wchar_t* password;
        const wchar_t* balloon;
    } cases[] = {
        {L"bob@example.com", L" 12345 ",
         L"Please enter the Account Password."},
        {L"bob@example.com, carl@example.com", L"secret1", L"Wrong Email address."},
        {L"Ann@Example.COM", L"secret1",
         L"This Email address is currently being used"},
    };
    for (const Case& c : cases) {
        ModalRun run = RunAccountDialog(nullptr, [&](HWND dialog) {
            FillAccount(dialog, L"Bob", c.email, c.password);
        });
        EXPECT_FALSE(run.result);
        EXPECT_EQ(run.balloon.rfind(c.balloon, 0), 0u) << run.balloon;
    }
    EXPECT_FALSE(LRecord::Exists(m_root.Join(L"WebAccounts").c_str(), L"bob@example.com"));
    EXPECT_EQ(Field(L"WebAccounts", L"ann@example.com", kWebDisplayName), L"Ann");
}

TEST_F(OptionsTest, NewWebAccountStoresTheHashedPasswordUnderTheLowerCaseAddress) {
    LogCollector log;
    AddBusiness(L"1", "Name=Branch");
    ModalRun run = RunAccountDialog(nullptr, [](HWND dialog) {
        FillAccount(dialog, L"Bob", L" Bob@Example.com ", L" secret1 ");
        CheckRadioButton(dialog, 110, 112, kAccountViewerId);
        ListView_SetCheckState(GetDlgItem(dialog, kAccountBusinessListId), 1, TRUE);
    });
    ASSERT_TRUE(run.result);
    const wchar_t* id = L"bob@example.com";
    std::wstring stored = Field(L"WebAccounts", id, kWebPassword);
    EXPECT_EQ(stored.find(L"secret1"), std::wstring::npos);
    EXPECT_EQ(Field(L"WebAccounts", id, kWebPrivilegies), L"3");
    EXPECT_EQ(Field(L"WebAccounts", id, kWebProfiles), L"\"Branch\"");
    EXPECT_EQ(Field(L"WebAccounts", id, kWebEnabled), L"1");
    EXPECT_EQ(log.Count(L"Account has been enabled for bob@example.com"), 1);
    // Logon trims the password as the dialog did.
    EXPECT_EQ(CheckWebLogon(id, L"secret1"), kWebLogonAccepted);
    EXPECT_EQ(CheckWebLogon(id, L"secret"), kWebLogonWrongPassword);
}

TEST_F(OptionsTest, EditingAWebAccountKeepsThePasswordAndLogsTheDisabling) {
    LogCollector log;
    {
        wchar_t folder[MAX_PATH];
        LRecord account;
        account.OpenOrCreate(L"ann@example.com", GetWebAccountsFolder(folder));
        account.SetString(kWebDisplayName, L"Ann");
        account.SetString(kWebEnabled, L"1");
        account.SetInt(kWebPrivilegies, kWebPrivilegeAdministrator);
        account.SetBool(kWebAdministrator, true);
        ASSERT_TRUE(SetWebPassword(account, L"oldpass1"));
    }
    bool emailEditable = true, listEnabled = true;
    ModalRun run = RunAccountDialog(L"ann@example.com", [&](HWND dialog) {
        emailEditable = IsWindowEnabled(GetDlgItem(dialog, kAccountEmailId));
        listEnabled = IsWindowEnabled(GetDlgItem(dialog, kAccountBusinessListId));
        EXPECT_EQ(TextOf(GetDlgItem(dialog, kAccountPasswordId)), L"");
        SetDlgItemTextW(dialog, kAccountDisplayNameId, L"Ann Smith");
        CheckDlgButton(dialog, kAccountEnabledId, BST_UNCHECKED);
        SendMessageW(GetDlgItem(dialog, kAccountUserId), BM_CLICK, 0, 0);
    });
    ASSERT_TRUE(run.result);
    EXPECT_FALSE(emailEditable);
    EXPECT_FALSE(listEnabled);
    const wchar_t* id = L"ann@example.com";
    EXPECT_EQ(Field(L"WebAccounts", id, kWebDisplayName), L"Ann Smith");
    EXPECT_EQ(Field(L"WebAccounts", id, kWebEnabled), L"0");
    EXPECT_EQ(Field(L"WebAccounts", id, kWebPrivilegies), L"2");
    EXPECT_EQ(Field(L"WebAccounts", id, kWebAdministrator), L"0");
    EXPECT_EQ(Field(L"WebAccounts", id, kWebProfiles), L"");
    EXPECT_EQ(log.Count(L"Account has been disabled for ann@example.com"), 1);
    LRecord account;
    ASSERT_TRUE(account.Open(id, m_root.Join(L"WebAccounts").c_str()));
    EXPECT_EQ(CheckWebPassword(account, L"oldpass1"), kWebLogonAccepted);
}

TEST_F(OptionsTest, ClearingARowsBoxDisablesTheAccountAtOnceEvenWhenCancelled) {
    PutRecord(L"WebAccounts", L"ann@example.com", "DisplayName=Ann&Enabled=1");
    PutRecord(L"WebAccounts", L"bob@example.com", "DisplayName=Bob&Enabled=0");
    std::string bobBefore = ReadFileBytes(RecordPath(L"WebAccounts", L"bob@example.com"));
    std::wstring atOnce;
    ModalRun run = RunSheet(kWebAccountsOptionsPage, [&](HWND, HWND page) {
        HWND list = GetDlgItem(page, kWebAccountListId);
        ASSERT_EQ(ListView_GetItemCount(list), 2);
        wchar_t id[64];
        ListView_GetItemText(list, 0, 0, id, 64);
        ASSERT_STREQ(id, L"ann@example.com");
        EXPECT_TRUE(ListView_GetCheckState(list, 0));
        EXPECT_FALSE(ListView_GetCheckState(list, 1));
        ListView_SetCheckState(list, 0, FALSE);
        atOnce = Field(L"WebAccounts", L"ann@example.com", kWebEnabled);
    }, false);
    EXPECT_FALSE(run.result);
    EXPECT_EQ(atOnce, L"0");
    EXPECT_EQ(Field(L"WebAccounts", L"ann@example.com", kWebEnabled), L"0");
    // Filling the list wrote nothing.
    EXPECT_EQ(ReadFileBytes(RecordPath(L"WebAccounts", L"bob@example.com")), bobBefore);
}

TEST_F(OptionsTest, RemovingWebAccountsAsksFirst) {
    PutRecord(L"WebAccounts", L"ann@example.com", "DisplayName=Ann&Enabled=1");
    PutRecord(L"WebAccounts", L"bob@example.com", "DisplayName=Bob&Enabled=1");
    std::wstring question;
    WhenWindowShows(kConfirmRemoveCaption, [&](HWND box) {
        question = L"asked";
        ClickButton(ButtonsOf(box).at(0));
    });
    int rowsAfter = -1;
    RunSheet(kWebAccountsOptionsPage, [&](HWND, HWND page) {
        SendMessageW(GetDlgItem(page, kRemoveWebAccountId), BM_CLICK, 0, 0);
        rowsAfter = ListView_GetItemCount(GetDlgItem(page, kWebAccountListId));
    }, false);
    EXPECT_EQ(question, L"asked");
    EXPECT_EQ(rowsAfter, 1);
    EXPECT_FALSE(LRecord::Exists(m_root.Join(L"WebAccounts").c_str(), L"ann@example.com"));
    EXPECT_TRUE(LRecord::Exists(m_root.Join(L"WebAccounts").c_str(), L"bob@example.com"));
}
