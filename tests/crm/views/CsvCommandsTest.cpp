// Export to CSV as the account view's user gives it: the balloon without a selection, then the
// save dialog, the file of the selected rows and the message that follows.

#include "ViewsFixture.h"

#include "support/WindowTestSupport.h"

#include <commctrl.h>

namespace {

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

} // namespace
