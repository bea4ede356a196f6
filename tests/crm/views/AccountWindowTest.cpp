// The account view driven by its control ids under Wine: creating by typing the name, the
// key-field guard, unique names, e-mail validation holding the selection, the merge with
// another process, the filter, folded addresses, the own company, delete, column widths,
// records in use or deleted elsewhere, and the website button.

#include "ViewsFixture.h"

#include "crm/records/RecordFields.h"
#include "crm/views/EntityListWindow.h"
#include "quarn/ui/frame/FrameMenus.h"
#include "support/ChildProcess.h"
#include "support/FaultyFileSystem.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

#include <algorithm>

namespace {

const wchar_t kKeyFieldBalloon[] = L"Please enter Account Name before entering any other details.";

// The static text of a classic message box.
std::wstring MessageBoxText(HWND box) {
    HWND text = GetDlgItem(box, 0xFFFF);
    return text ? TextOf(text) : L"";
}

// Clicks the button with that caption in the window.
bool ClickButtonNamed(HWND window, const wchar_t* caption) {
    for (HWND button : ButtonsOf(window)) {
        std::wstring text = TextOf(button);
        if (text == caption) {
            ClickButton(button);
            return true;
        }
    }
    return false;
}

// Wine's tooltips do not answer TTM_GETTITLE; where the title can be read it must match.
void ExpectTitle(const std::wstring& title, const wchar_t* expected) {
    if (!title.empty())
        EXPECT_EQ(title, expected);
}

} // namespace

TEST_F(ViewsTest, TypingANameCreatesTheLowestFreeRecordAndOneSelectedRow) {
    PutRecord(L"Accounts", L"1", "AccountName=Globex");
    PutRecord(L"Accounts", L"3", "AccountName=Initech");
    Start();
    ShowAccounts();
    Accounts().OnViewCommand(kCmdEntityNew, 0);
    Type(kAccountNameEdit, L"  Acme  ");
    Leave();
    EXPECT_EQ(Field(L"Accounts", L"2", kAccountName), L"Acme");
    EXPECT_STREQ(Accounts().ShownId(), L"2");
    ASSERT_EQ(SelectedRows().size(), 1u);
    wchar_t id[260];
    Accounts().GetListItemText(kAccountListId, SelectedRows()[0], 1, id);
    EXPECT_STREQ(id, L"2");
    EXPECT_EQ(ListNames().size(), 3u);
    EXPECT_FALSE(Accounts().IsPending());
    // The selection sync loads the new account; nothing else is created on the way.
    PumpWatching(400);
    EXPECT_EQ(RecordIds(L"Accounts").size(), 3u);
}

TEST_F(ViewsTest, AnotherFieldWithoutAnAccountAsksForTheNameAndWritesNothing) {
    PutRecord(L"Accounts", L"1", "AccountName=Globex");
    Start();
    ShowAccounts();
    Accounts().OnViewCommand(kCmdEntityNew, 0);
    Type(kAccountPhoneEdit, L"555 0100");
    Leave();
    EXPECT_EQ(TakeBalloon(), kKeyFieldBalloon);
    EXPECT_EQ(RecordIds(L"Accounts").size(), 1u);
    EXPECT_TRUE(Accounts().IsPending());
    // The view cannot be left while the field waits for the name.
    EXPECT_FALSE(m_window->SwitchToView(ViewKind::kDashboard));
    TakeBalloon();
    // An empty field saves nothing and asks nothing.
    Type(kAccountPhoneEdit, L"");
    Leave();
    EXPECT_EQ(TakeBalloon(), L"");
    EXPECT_EQ(RecordIds(L"Accounts").size(), 1u);
}

TEST_F(ViewsTest, ADuplicateNameIsRefusedAndTheFilesStayAsTheyWere) {
    PutRecord(L"Accounts", L"1", "AccountName=Globex");
    PutRecord(L"Accounts", L"2", "AccountName=Acme");
    Start();
    ShowAccounts();
    std::string before = ReadFileBytes(RecordPath(L"Accounts", L"2"));
    Accounts().OnViewCommand(kCmdEntityNew, 0);
    Type(kAccountNameEdit, L"Acme");
    Leave();
    std::wstring title;
    EXPECT_EQ(TakeBalloon(&title),
              L"An account already exists using the same Account Name. Please use another "
              L"Account Name.");
    ExpectTitle(title, L"Account Already Exists");
    EXPECT_EQ(RecordIds(L"Accounts").size(), 2u);
    // A rename onto another account's name is refused the same way.
    SelectAccountRow(0);
    Type(kAccountNameEdit, ListNames()[0] == L"Acme" ? L"Globex" : L"Acme");
    Leave();
    EXPECT_EQ(TakeBalloon(&title).empty(), false);
    ExpectTitle(title, L"Account Already Exists");
    EXPECT_EQ(ReadFileBytes(RecordPath(L"Accounts", L"2")), before);
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountName), L"Globex");
}

TEST_F(ViewsTest, ClearingTheNameOfAShownAccountIsRefused) {
    PutRecord(L"Accounts", L"1", "AccountName=Globex");
    Start();
    ShowAccounts();
    SelectAccountRow(0);
    Type(kAccountNameEdit, L"   ");
    Leave();
    std::wstring title;
    EXPECT_EQ(TakeBalloon(&title),
              L"Empty account name not allowed. Please enter a valid account name.");
    ExpectTitle(title, L"Invalid Account Name");
    EXPECT_EQ(ListNames(), std::vector<std::wstring>{L"Globex"});
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountName), L"Globex");
}

TEST_F(ViewsTest, AnInvalidEmailKeepsTheRowSelectedWhenAnotherIsClicked) {
    PutRecord(L"Accounts", L"1", "AccountName=Acme");
    PutRecord(L"Accounts", L"2", "AccountName=Globex");
    Start();
    ShowAccounts();
    ASSERT_EQ(ListNames(), (std::vector<std::wstring>{L"Acme", L"Globex"}));
    SelectAccountRow(0);
    ASSERT_STREQ(Accounts().ShownId(), L"1");
    Type(kAccountEmailEdit, L"ann@example.com, not an address");
    Accounts().SelectListRow(kAccountListId, 1);
    PumpWatching(400);
    std::wstring title;
    EXPECT_EQ(TakeBalloon(&title), L"Please enter a valid Email address.");
    ExpectTitle(title, L"Invalid Email");
    EXPECT_STREQ(Accounts().ShownId(), L"1");
    EXPECT_EQ(SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountEmail), L"<absent>");
    // A list of valid addresses is taken, and the other row can be reached again.
    Type(kAccountEmailEdit, L"ann@example.com,\tbob@example.org");
    SelectAccountRow(1);
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountEmail), L"ann@example.com,\tbob@example.org");
    EXPECT_STREQ(Accounts().ShownId(), L"2");
}

TEST_F(ViewsTest, AnEditAndAnotherProcessesChangeOfTheShownAccountBothSurvive) {
    PutRecord(L"Accounts", L"1",
              "AccountName=Acme&AccountPhone=111&AccountFax=222&AccountEmail=a%40example.com"
              "&AccountWebSite=acme.example&AccountBillingAddress=1%20Road%0D%0A"
              "&AccountEmployees=5&AccountType=Customer&AccountIndustry=Retail");
    Start();
    ShowAccounts();
    SelectAccountRow(0);
    ChildProcess web;
    ASSERT_TRUE(web.Start(L"set_record_field",
                          L"\"" + m_root.Join(L"Accounts") + L"\" 1 AccountPhone 999"));
    ASSERT_EQ(web.Wait(10000), 0);
    Type(kAccountDescriptionEdit, L"A good customer");
    // Tab through every other control of the panel; each one's save runs.
    for (int id : {kAccountNameEdit, kAccountTypeCombo, kSalespersonCombo, kRevenueEdit,
                   kIndustryCombo, kEmployeesEdit, kBillingAddressEdit, kAccountPhoneEdit,
                   kAccountPhone2Edit, kAccountFaxEdit, kAccountEmailEdit, kWebSiteEdit}) {
        SetFocus(Panel().Item(id));
        PumpWatching(10);
    }
    Leave();
    // And the whole save of a view switch.
    Accounts().SetPending(true);
    EXPECT_TRUE(Accounts().SavePending());
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountPhone), L"999");
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountDescription), L"A good customer");
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountFax), L"222");
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountEmployees), L"5");
}

TEST_F(ViewsTest, TheFilterIgnoresCaseAndItsPromptFiltersNothing) {
    PutRecord(L"Accounts", L"1", "AccountName=Acme%20Ltd");
    PutRecord(L"Accounts", L"2", "AccountName=Globex");
    PutRecord(L"Accounts", L"3", "AccountName=Tacma");
    PutRecord(L"Accounts", L"4", "AccountName=ACME%20Two");
    Start();
    ShowAccounts();
    HWND filter = m_window->Item(kFilterEditId);
    SetWindowTextW(filter, L"ACM");
    PumpWatching(50);
    std::vector<std::wstring> upper = ListNames();
    SetWindowTextW(filter, L"acm");
    PumpWatching(50);
    EXPECT_EQ(ListNames(), upper);
    EXPECT_EQ(upper, (std::vector<std::wstring>{L"Acme Ltd", L"ACME Two", L"Tacma"}));
    SetWindowTextW(filter, kFilterPrompt);
    PumpWatching(50);
    SetWindowTextW(filter, L"");
    PumpWatching(50);
    SetWindowTextW(filter, kFilterPrompt);
    PumpWatching(50);
    EXPECT_EQ(ListNames().size(), 4u);
    SetWindowTextW(filter, L"zzz");
    PumpWatching(50);
    EXPECT_TRUE(ListNames().empty());
}

TEST_F(ViewsTest, OlderBillingFieldsAreShownFoldedAndStoredAsOne) {
    PutRecord(L"Accounts", L"1",
              "AccountName=Globex&AccountBillingStreet=1%20Main%20St&AccountBillingCity=Perth"
              "&AccountBillingZIPCode=6000&AccountBillingCountry=Australia");
    Start();
    ShowAccounts();
    SelectAccountRow(0);
    EXPECT_EQ(TextOf(Panel().Item(kBillingAddressEdit)),
              L"1 Main St\r\nPerth\r\n6000\r\nAustralia\r\n");
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountBillingAddress),
              L"1 Main St\r\nPerth\r\n6000\r\nAustralia\r\n");
    for (const wchar_t* older : {kAccountBillingStreet, kAccountBillingCity, kAccountBillingState,
                                 kAccountBillingZIPCode, kAccountBillingCountry}) {
        std::wstring value = Field(L"Accounts", L"1", older);
        EXPECT_TRUE(value == L"" || value == L"<absent>") << older;
    }
}

TEST_F(ViewsTest, TheSameAddressBoxCopiesTheBillingAddressOnce) {
    PutRecord(L"Accounts", L"1", "AccountName=Globex&AccountBillingAddress=1%20Road");
    Start();
    ShowAccounts();
    SelectAccountRow(0);
    EXPECT_TRUE(IsWindowEnabled(Panel().Item(kShippingAddressEdit)));
    ClickButton(Panel().Item(kSameAddressCheck));
    PumpWatching(50);
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountSSameAsB), L"1");
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountShippingAddress), L"1 Road");
    EXPECT_FALSE(IsWindowEnabled(Panel().Item(kShippingAddressEdit)));
    // A later billing change alone leaves the stored shipping address; the box shows it.
    Type(kBillingAddressEdit, L"2 Lane");
    Leave();
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountBillingAddress), L"2 Lane");
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountShippingAddress), L"1 Road");
    EXPECT_EQ(TextOf(Panel().Item(kShippingAddressEdit)), L"2 Lane");
}

TEST_F(ViewsTest, RenamingTheOwnCompanyAccountRenamesTheCompanyAndTheTitle) {
    PutRecord(L"Misc", L"Company", "Name=Vantor%20Test%20Co");
    PutRecord(L"Accounts", L"1", "AccountName=Vantor%20Test%20Co");
    PutRecord(L"Accounts", L"2", "AccountName=Acme");
    Start();
    ShowAccounts();
    int row = ListNames()[0] == L"Acme" ? 1 : 0;
    SelectAccountRow(row);
    Type(kAccountNameEdit, L"Vantor Two");
    Leave();
    EXPECT_EQ(Field(L"Misc", L"Company", L"Name"), L"Vantor Two");
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountName), L"Vantor Two");
    EXPECT_NE(TextOf(m_handle).find(L"Vantor Two"), std::wstring::npos) << TextOf(m_handle);
    EXPECT_EQ(ListNames()[row], L"Vantor Two");
    // Another account's rename leaves the company alone.
    SelectAccountRow(1 - row);
    Type(kAccountNameEdit, L"Acme Ltd");
    Leave();
    EXPECT_EQ(Field(L"Misc", L"Company", L"Name"), L"Vantor Two");
}

TEST_F(ViewsTest, DeletingTheOwnCompanyWithTwoOthersReportsOneFailure) {
    PutRecord(L"Misc", L"Company", "Name=Vantor%20Test%20Co");
    PutRecord(L"Accounts", L"1", "AccountName=Vantor%20Test%20Co");
    PutRecord(L"Accounts", L"2", "AccountName=Acme");
    PutRecord(L"Accounts", L"3", "AccountName=Globex");
    PutRecord(L"Todos", L"1", "TodoName=Call&TodoRelatedToType=1&TodoRelatedToID=2");
    Start();
    ShowAccounts();
    HWND list = Accounts().Item(kAccountListId);
    ListView_SetItemState(list, -1, LVIS_SELECTED, LVIS_SELECTED);
    PumpWatching(300);
    std::wstring confirmText, errorText;
    bool confirmed = false;
    RunSoon([&] {
        HWND box = FindProcessWindow(L"Delete");
        confirmText = MessageBoxText(box);
        confirmed = ClickButtonNamed(box, L"Delete");
        RunSoon([&] {
            HWND error = FindProcessWindow(L"Delete");
            errorText = MessageBoxText(error);
            ClickButton(GetDlgItem(error, IDOK));
        });
    });
    Accounts().OnViewCommand(kCmdEntityDelete, 0);
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(confirmText, L"Delete 3 records?");
    EXPECT_EQ(errorText, L"Error deleting 1 account(s). Note that deleting the default business "
                         L"account is not allowed.");
    EXPECT_EQ(ListNames(), std::vector<std::wstring>{L"Vantor Test Co"});
    EXPECT_TRUE(RecordExists(L"Accounts", L"1"));
    EXPECT_FALSE(RecordExists(L"Accounts", L"2"));
    EXPECT_FALSE(RecordExists(L"Accounts", L"3"));
    EXPECT_FALSE(RecordExists(L"Todos", L"1"));
}

TEST_F(ViewsTest, ColumnWidthsComeBackAfterARestartAndTheListSortsByName) {
    PutRecord(L"Accounts", L"1", "AccountName=item%2010");
    PutRecord(L"Accounts", L"2", "AccountName=Item%209");
    PutRecord(L"Accounts", L"3", "AccountName=acme");
    Start();
    ShowAccounts();
    EXPECT_EQ(ListNames(), (std::vector<std::wstring>{L"acme", L"Item 9", L"item 10"}));
    ListView_SetColumnWidth(Accounts().Item(kAccountListId), 0, 137);
    Stop();
    Start();
    ShowAccounts();
    EXPECT_EQ(ListView_GetColumnWidth(Accounts().Item(kAccountListId), 0), 137);
    EXPECT_EQ(ListView_GetColumnWidth(Accounts().Item(kAccountListId), 1), 0);
    EXPECT_EQ(Accounts().ListSorter().SortColumn(), 0);
    EXPECT_TRUE(Accounts().ListSorter().IsAscending());
}

TEST_F(ViewsTest, ARecordInUseKeepsTheFieldPendingWithTheBalloon) {
    PutRecord(L"Accounts", L"1", "AccountName=Acme");
    Start();
    ShowAccounts();
    SelectAccountRow(0);
    FaultyFileSystem files;
    files.Hold(RecordPath(L"Accounts", L"1"));
    Type(kAccountPhoneEdit, L"555 0199");
    Leave();
    EXPECT_EQ(TakeBalloon(),
              L"The record could not be saved because it is in use. Please try again.");
    EXPECT_TRUE(Accounts().IsPending());
    files.Release(RecordPath(L"Accounts", L"1"));
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountPhone), L"<absent>");
    EXPECT_TRUE(Accounts().SavePending());
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountPhone), L"555 0199");
}

TEST_F(ViewsTest, ARecordDeletedElsewhereClearsTheDetailAndIsNotWrittenAgain) {
    PutRecord(L"Accounts", L"1", "AccountName=Acme");
    PutRecord(L"Accounts", L"2", "AccountName=Globex");
    Start();
    ShowAccounts();
    SelectAccountRow(0);
    ASSERT_STREQ(Accounts().ShownId(), L"1");
    ASSERT_TRUE(DeleteFileW(RecordPath(L"Accounts", L"1").c_str()));
    Type(kAccountPhoneEdit, L"555 0199");
    Leave();
    EXPECT_EQ(TakeBalloon(), L"");
    EXPECT_FALSE(RecordExists(L"Accounts", L"1"));
    EXPECT_STREQ(Accounts().ShownId(), L"");
    EXPECT_EQ(ListNames(), std::vector<std::wstring>{L"Globex"});
    EXPECT_EQ(TextOf(Panel().Item(kAccountNameEdit)), L"");
    EXPECT_FALSE(Accounts().IsPending());
}

TEST_F(ViewsTest, TheWebsiteButtonOpensOnlyWebAddresses) {
    PutRecord(L"Accounts", L"1", "AccountName=Acme");
    Start();
    ShowAccounts();
    SelectAccountRow(0);
    EXPECT_FALSE(IsWindowEnabled(Panel().Item(kOpenWebSiteButton)));
    LShellOpenRecorder shell;
    Type(kWebSiteEdit, L"acme.example");
    Leave();
    EXPECT_EQ(Field(L"Accounts", L"1", kAccountWebSite), L"acme.example");
    EXPECT_TRUE(IsWindowEnabled(Panel().Item(kOpenWebSiteButton)));
    Panel().OnCommand(kOpenWebSiteButton, BN_CLICKED);
    Type(kWebSiteEdit, L"file:///C:/windows/notepad.exe");
    Leave();
    Panel().OnCommand(kOpenWebSiteButton, BN_CLICKED);
    TakeBalloon();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], L"http://acme.example");
}

TEST_F(ViewsTest, EmployeesSalespersonAndPrimaryContactAreStoredAsTheRulesSay) {
    PutRecord(L"Misc", L"Company", "Name=Vantor%20Test%20Co");
    PutRecord(L"Accounts", L"1", "AccountName=Vantor%20Test%20Co");
    PutRecord(L"Accounts", L"2", "AccountName=Acme&PrimaryContactID=7");
    PutRecord(L"Contacts", L"7", "ContactFirstName=Ada&ContactLastName=Byron&ContactAccountID=2");
    Start();
    ShowAccounts();
    SelectAccountRow(0);
    ASSERT_STREQ(Accounts().ShownId(), L"2");
    EXPECT_EQ(TextOf(Panel().Item(kPrimaryContactList)), L"Ada Byron");
    EXPECT_TRUE(IsWindowEnabled(Panel().Item(kOpenContactButton)));
    EXPECT_EQ(TextOf(Panel().Item(kEmployeesEdit)), L"0");
    Type(kEmployeesEdit, L"");
    Leave();
    EXPECT_EQ(Field(L"Accounts", L"2", kAccountEmployees), L"0");
    Type(kSalespersonCombo, L"Sam Seller");
    Leave();
    EXPECT_EQ(Field(L"Accounts", L"2", kAccountAssignedTo), L"Sam Seller");
    EXPECT_EQ(RecordIds(L"Contacts").size(), 2u);
    // Choosing the empty entry stores an empty contact and disables the open button.
    Panel().SetComboSelection(kPrimaryContactList, 0);
    SendMessageW(Panel().Handle(), WM_COMMAND, MAKEWPARAM(kPrimaryContactList, CBN_SELCHANGE),
                 LPARAM(Panel().Item(kPrimaryContactList)));
    PumpWatching(20);
    EXPECT_EQ(Field(L"Accounts", L"2", kPrimaryContactID), L"");
    EXPECT_FALSE(IsWindowEnabled(Panel().Item(kOpenContactButton)));
}

TEST(RecordContextMenu, DetailItemsNeedExactlyOneRowAndImportIsAlwaysLast) {
    struct Case {
        int selected;
        std::vector<std::wstring> texts;
        bool detailEnabled;
    };
    const Case cases[] = {
        {0, {L"Create a new item\tCtrl+N", L"Import items from CSV file\tCtrl+I"}, false},
        {1,
         {L"Create a new item\tCtrl+N", L"Delete item(s)\tCtrl+D", L"",
          L"Print report for this account", L"Preview report for this account",
          L"Email report for this account", L"Fax report for this account",
          L"Save report to a PDF file for this account", L"", L"Export To CSV File\tCtrl+E",
          L"Import items from CSV file\tCtrl+I"},
         true},
        {2, {}, false},
    };
    for (const Case& c : cases) {
        LPopupMenu menu(nullptr, 0);
        BuildRecordContextMenu(menu, L"account", 2005, c.selected);
        std::vector<std::wstring> texts;
        for (int i = 0; i < GetMenuItemCount(menu.Root()); ++i) {
            wchar_t text[200] = L"";
            GetMenuStringW(menu.Root(), UINT(i), text, 200, MF_BYPOSITION);
            texts.push_back(text);
        }
        if (!c.texts.empty())
            EXPECT_EQ(texts, c.texts) << c.selected;
        if (c.selected > 0) {
            UINT state = GetMenuState(menu.Root(), 2005, MF_BYCOMMAND);
            EXPECT_EQ((state & MF_GRAYED) == 0, c.detailEnabled) << c.selected;
            EXPECT_EQ(texts.back(), L"Import items from CSV file\tCtrl+I");
        }
    }
}

TEST_F(ViewsTest, ClearingTheFilterKeepsTheShownAccountSelectedInViewAndDeleteNamesIt) {
    // Enough accounts that the list scrolls; the one chosen sorts near the end.
    for (int i = 1; i <= 60; ++i) {
        char line[64];
        snprintf(line, sizeof line, "AccountName=Account%%20%.2d", i);
        PutRecord(L"Accounts", std::to_wstring(i).c_str(), line);
    }
    PutRecord(L"Accounts", L"61", "AccountName=Zed%20Caf%C3%A9%20M%C3%BCller");
    Start();
    ShowAccounts();
    HWND filter = m_window->Item(kFilterEditId);
    SetWindowTextW(filter, L"caf");
    PumpWatching(50);
    ASSERT_EQ(ListNames(), std::vector<std::wstring>{L"Zed Caf\u00e9 M\u00fcller"});
    SelectAccountRow(0);
    ASSERT_STREQ(Accounts().ShownId(), L"61");
    SendMessageW(m_handle, WM_COMMAND, MAKEWPARAM(kCmdClearFilter, BN_CLICKED), 0);
    PumpWatching(400);
    ASSERT_EQ(ListNames().size(), 61u);
    EXPECT_STREQ(Accounts().ShownId(), L"61");
    EXPECT_EQ(TextOf(Panel().Item(kAccountNameEdit)), L"Zed Caf\u00e9 M\u00fcller");
    std::vector<std::wstring> names = ListNames();
    int row =
        int(std::find(names.begin(), names.end(), L"Zed Caf\u00e9 M\u00fcller") - names.begin());
    ASSERT_EQ(SelectedRows(), std::vector<int>{row});
    HWND list = Accounts().Item(kAccountListId);
    int top = ListView_GetTopIndex(list);
    EXPECT_GE(row, top);
    EXPECT_LT(row, top + ListView_GetCountPerPage(list) + 1);

    std::wstring question, caption;
    RunSoon([&] {
        HWND box = FindProcessWindow(L"Delete");
        caption = TextOf(box);
        question = MessageBoxText(box);
        ClickButtonNamed(box, L"Cancel");
    });
    Accounts().OnViewCommand(kCmdEntityDelete, 0);
    EXPECT_EQ(caption, L"Delete");
    EXPECT_EQ(question, L"Delete \"Zed Caf\u00e9 M\u00fcller\"?");
    EXPECT_TRUE(RecordExists(L"Accounts", L"61"));
}
