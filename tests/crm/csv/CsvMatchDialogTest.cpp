#include "crm/csv/CsvMatchDialog.h"
#include "crm/csv/CsvMatchingStore.h"
#include "quarn/settings/Settings.h"

#include "support/RegistrySandbox.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

constexpr wchar_t kTitle[] = L"Match CSV Fields";

std::wstring Cell(HWND dialog, int listId, int row, int column) {
    wchar_t text[260] = L"";
    ListView_GetItemText(GetDlgItem(dialog, listId), row, column, text, 260);
    return text;
}

bool IsGreen(HWND dialog, int listId, int row) {
    HWND list = GetDlgItem(dialog, listId);
    auto column = reinterpret_cast<INT_PTR>(GetPropW(list, L"TextColorCol"));
    wchar_t text[32] = L"";
    if (column)
        ListView_GetItemText(list, row, static_cast<int>(column), text, 32);
    return std::wstring(text) == L"0.190.0";
}

// Whether a child window of the box shows the text (a task dialog or a classic box).
bool ShowsText(HWND box, const wchar_t* text) {
    struct Search {
        const wchar_t* text;
        bool found;
    } search = {text, false};
    EnumChildWindows(
        box,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            s->found = s->found || TextOf(child) == s->text;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool IsSelected(HWND dialog, int listId, int row) {
    return ListView_GetItemState(GetDlgItem(dialog, listId), row, LVIS_SELECTED) != 0;
}

void SelectRow(HWND dialog, int listId, int row) {
    ListView_SetItemState(GetDlgItem(dialog, listId), row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
}

// The texts the open drop-down offers.
std::vector<std::wstring> Choices(HWND editor) {
    std::vector<std::wstring> texts;
    int count = static_cast<int>(SendMessageW(editor, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[260] = L"";
        SendMessageW(editor, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

// Opens the drop-down of the record field's row, checks what it offers and picks the text as
// a click does.
void Choose(CsvMatchDialog& dialog, int row, const std::vector<std::wstring>& offered,
            const wchar_t* text) {
    HWND list = GetDlgItem(dialog.Handle(), kCsvRecordFieldsList);
    dialog.DropDown().BeginEdit(list, row, 1, false);
    HWND editor = dialog.DropDown().Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Choices(editor), offered);
    LRESULT index = text[0] ? SendMessageW(editor, CB_FINDSTRINGEXACT, WPARAM(-1),
                                           reinterpret_cast<LPARAM>(text))
                            : 0;
    ASSERT_GE(index, 0);
    SendMessageW(editor, CB_SETCURSEL, index, 0);
    SendMessageW(list, WM_COMMAND, MAKEWPARAM(kCellEditorId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(editor));
    PumpFor(50);
    dialog.DropDown().CloseEditor();
}

class CsvMatchDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_settings.IsActive()); }
    RegistrySandbox m_settings;
};

TEST_F(CsvMatchDialogTest, TheStoredMatchingIsShownGreenAndOfferedAgain) {
    std::vector<int> stored(17, -1);
    stored[0] = 1;  // Prefix
    stored[2] = 0;  // First Name
    stored[15] = 7; // Email: a column of an earlier, wider file
    StoreMatching(CsvKind::kContacts, stored);

    CsvMatchDialog dialog(CsvKind::kContacts, {L"First", L"Prefix", L"Mail"});
    WhenWindowShows(kTitle, [&](HWND window) {
        EXPECT_EQ(Cell(window, kCsvFileFieldsList, 2, 0), L"Mail");
        EXPECT_EQ(Cell(window, kCsvRecordFieldsList, 0, 0), L"Prefix");
        EXPECT_EQ(Cell(window, kCsvRecordFieldsList, 0, 1), L"Prefix");
        EXPECT_EQ(Cell(window, kCsvRecordFieldsList, 2, 1), L"First");
        EXPECT_EQ(Cell(window, kCsvRecordFieldsList, 1, 1), L"Click to assign");
        EXPECT_EQ(Cell(window, kCsvRecordFieldsList, 15, 1), L"");
        EXPECT_TRUE(IsGreen(window, kCsvRecordFieldsList, 0));
        EXPECT_TRUE(IsGreen(window, kCsvRecordFieldsList, 2));
        EXPECT_FALSE(IsGreen(window, kCsvRecordFieldsList, 1));
        EXPECT_TRUE(IsGreen(window, kCsvFileFieldsList, 0));
        EXPECT_TRUE(IsGreen(window, kCsvFileFieldsList, 1));
        EXPECT_FALSE(IsGreen(window, kCsvFileFieldsList, 2));
        EXPECT_EQ(TextOf(GetDlgItem(window, kCsvStartRowEdit)), L"1");
        // Selecting a field selects its partner.
        SelectRow(window, kCsvFileFieldsList, 1);
        EXPECT_TRUE(IsSelected(window, kCsvRecordFieldsList, 0));
        SelectRow(window, kCsvRecordFieldsList, 2);
        EXPECT_TRUE(IsSelected(window, kCsvFileFieldsList, 0));
        SaveWindowScreenshot(window, "csv-match-dialog");
        ClickButton(GetDlgItem(window, IDOK));
    });
    ASSERT_TRUE(dialog.Run(nullptr));
    EXPECT_EQ(dialog.Matching().columnOfField, stored);
    EXPECT_EQ(dialog.Matching().startRow, 1);
}

TEST_F(CsvMatchDialogTest, TheDropDownOffersUnusedFieldsAndOkStoresTheWholeMatching) {
    // A value of an older layout goes when the section is written again.
    WriteUserSetting(L"LeadCSVImport", L"40", L"3");
    CsvMatchDialog dialog(CsvKind::kLeads, {L"A", L"B", L"C"});
    WhenWindowShows(kTitle, [&](HWND window) {
        EXPECT_EQ(Cell(window, kCsvRecordFieldsList, 0, 0), L"Prefix");
        Choose(dialog, 2, {L"", L"A", L"B", L"C"}, L"B");
        EXPECT_EQ(Cell(window, kCsvRecordFieldsList, 2, 1), L"B");
        EXPECT_TRUE(IsGreen(window, kCsvRecordFieldsList, 2));
        EXPECT_TRUE(IsGreen(window, kCsvFileFieldsList, 1));
        Choose(dialog, 3, {L"", L"A", L"C"}, L"A");
        // Another choice for a row gives its old field back.
        Choose(dialog, 3, {L"", L"C"}, L"C");
        EXPECT_FALSE(IsGreen(window, kCsvFileFieldsList, 0));
        EXPECT_TRUE(IsGreen(window, kCsvFileFieldsList, 2));
        Choose(dialog, 20, {L"", L"A"}, L"");
        EXPECT_FALSE(IsGreen(window, kCsvRecordFieldsList, 20));
        SetDlgItemTextW(window, kCsvStartRowEdit, L"3");
        ClickButton(GetDlgItem(window, IDOK));
    });
    ASSERT_TRUE(dialog.Run(nullptr));
    std::vector<int> expected(22, -1);
    expected[2] = 1;
    expected[3] = 2;
    EXPECT_EQ(dialog.Matching().columnOfField, expected);
    EXPECT_EQ(dialog.Matching().startRow, 3);
    EXPECT_EQ(LoadStoredMatching(CsvKind::kLeads), expected);
    EXPECT_EQ(ReadUserSettingInt(L"LeadCSVImport", L"Count", 0), 22);
    EXPECT_EQ(ReadUserSettingInt(L"LeadCSVImport", L"0", 0), -1);
    EXPECT_FALSE(UserSettingExists(L"LeadCSVImport", L"40"));
}

TEST_F(CsvMatchDialogTest, ResetClearsAndNoPairAsksBeforeClosing) {
    std::vector<int> stored(16, -1);
    stored[0] = 0;
    StoreMatching(CsvKind::kAccounts, stored);
    CsvMatchDialog dialog(CsvKind::kAccounts, {L"Name", L"Phone"});
    int questions = 0;
    WhenWindowShows(kTitle, [&](HWND window) {
        ClickButton(GetDlgItem(window, kCsvResetButton));
        EXPECT_EQ(Cell(window, kCsvRecordFieldsList, 0, 1), L"");
        EXPECT_FALSE(IsGreen(window, kCsvRecordFieldsList, 0));
        EXPECT_FALSE(IsGreen(window, kCsvFileFieldsList, 0));
        // No pair: the question; its Cancel keeps the dialog and its lists.
        WhenWindowShows(L"No Match", [&](HWND box) {
            ++questions;
            EXPECT_TRUE(ShowsText(box, L"No matching records found. Would you like to continue?"));
            ClickButton(FindButton(box, L"Cancel"));
        });
        ClickButton(GetDlgItem(window, IDOK));
        PumpFor(200);
        EXPECT_TRUE(IsWindow(window));
        EXPECT_EQ(Cell(window, kCsvFileFieldsList, 1, 0), L"Phone");
        EXPECT_EQ(Cell(window, kCsvRecordFieldsList, 11, 0), L"Phone");
        ClickButton(GetDlgItem(window, IDCANCEL));
    });
    EXPECT_FALSE(dialog.Run(nullptr));
    EXPECT_EQ(questions, 1);
}

} // namespace
