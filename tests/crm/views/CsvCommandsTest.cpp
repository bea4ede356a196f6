// Export to and import from CSV as the account view's user gives them: the balloon without a
// selection, the file dialogs, the matching dialog, the file written and the records read.

#include "ViewsFixture.h"

#include "crm/csv/CsvMatchingStore.h"
#include "quarn/settings/Settings.h"

#include "support/WindowTestSupport.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// The first edit box of a dialog (the file name of the shell's open dialog).
HWND FirstEdit(HWND dialog) {
    HWND found = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM data) -> BOOL {
            wchar_t name[32];
            GetClassNameW(child, name, 32);
            if (_wcsicmp(name, L"Edit") != 0 || !IsWindowVisible(child))
                return TRUE;
            *reinterpret_cast<HWND*>(data) = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

class CsvCommandsTest : public ViewsTest {};

TEST_F(CsvCommandsTest, ExportAsksForASelectionThenWritesTheSelectedAccounts) {
    PutRecord(L"Accounts", L"1", "AccountName=Globex");
    PutRecord(L"Accounts", L"2", "AccountName=Acme&AccountPhone=555%200100");
    Start();
    ShowAccounts();
    ListView_SetItemState(Accounts().Item(kAccountListId), -1, 0, LVIS_SELECTED);
    PumpWatching(400);
    Accounts().OnViewCommand(kCmdEntityExportCsv, 0);
    PumpWatching(100);
    EXPECT_EQ(TakeBalloon(), L"Please select the accounts to export");

    std::vector<std::wstring> names = ListNames();
    SelectAccountRow(names[0] == L"Acme" ? 0 : 1);
    std::wstring path = m_root.Join(L"accounts.csv");
    bool asked = false;
    std::wstring message;
    WhenWindowShows(L"Export to CSV", [&](HWND dialog) {
        asked = true;
        // The file name box of the classic and of the explorer-style dialog.
        SetDlgItemTextW(dialog, 0x47C, path.c_str());
        SetDlgItemTextW(dialog, 0x480, path.c_str());
        WhenWindowShows(L"Export Complete", [&](HWND box) {
            message = TextOf(GetDlgItem(box, 0xFFFF));
            ClickButton(ButtonsOf(box).front());
        });
        ClickButton(GetDlgItem(dialog, IDOK));
    });
    Accounts().OnViewCommand(kCmdEntityExportCsv, 0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(message, L"The csv data file has been exported successfully.");
    std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes.substr(0, 16), "\"Account Name\",\"");
    EXPECT_NE(bytes.find("\r\n\"Acme\",\"\",\"\",\"\",\"\",\"\",\"\",\"0\",\"\",\"\",\"0\",\"555 0100\""),
              std::string::npos);
    EXPECT_EQ(bytes.find("Globex"), std::string::npos);
}

TEST_F(CsvCommandsTest, ImportReadsTheChosenFileAndShowsTheUpdatedRecord) {
    PutRecord(L"Accounts", L"1", "AccountName=Globex&AccountPhone=1&AccountFax=2");
    std::wstring path = m_root.Join(L"import.csv");
    WriteFileBytes(path, "Name,Phone\r\nGlobex,999\r\nInitech,222\r\n");
    std::vector<int> stored(16, -1);
    stored[0] = 0;
    stored[11] = 1;
    StoreMatching(CsvKind::kAccounts, stored);
    Start();
    ShowAccounts();
    SelectAccountRow(0);

    bool matched = false;
    WhenWindowShows(L"Locate a file", [&](HWND dialog) {
        HWND edit = nullptr;
        PumpUntil([&] { return (edit = FirstEdit(dialog)) != nullptr; });
        ASSERT_NE(edit, nullptr);
        SetWindowTextW(edit, path.c_str());
        WhenWindowShows(L"Match CSV Fields", [&](HWND match) {
            wchar_t text[64] = L"";
            ListView_GetItemText(GetDlgItem(match, 110), 11, 1, text, 64);
            matched = std::wstring(text) == L"Phone";
            ClickButton(GetDlgItem(match, IDOK));
        });
        ClickButton(GetDlgItem(dialog, IDOK));
    });
    Accounts().OnViewCommand(kCmdEntityImportCsv, 0);
    EXPECT_TRUE(matched);
    EXPECT_EQ(Field(L"Accounts", L"1", L"AccountPhone"), L"999");
    EXPECT_EQ(Field(L"Accounts", L"1", L"AccountFax"), L"");
    std::vector<std::wstring> names = ListNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, std::vector<std::wstring>({L"Globex", L"Initech"}));
    // The shown record is read again.
    wchar_t phone[64] = L"";
    GetDlgItemTextW(Panel().Handle(), kAccountPhoneEdit, phone, 64);
    EXPECT_STREQ(phone, L"999");
    wchar_t folder[260] = L"";
    ReadUserSetting(L"Settings", L"ImportFolder", L"", folder);
    EXPECT_EQ(std::wstring(folder), std::wstring(m_root.Path()));
}

} // namespace
