// One screenshot that shows the toolkit's pieces together, for a person to look at: a dialog
// with a prompted edit, a hyperlink and a list with a hidden column and coloured rows, and a
// message box above it.

#include "TestDialogs.h"
#include "support/WindowTestSupport.h"

#include "quarn/ui/ControlAddons.h"
#include "quarn/ui/MessageBoxes.h"

#include <gtest/gtest.h>

TEST(Gallery, DialogMessageBoxPromptHyperlinkAndListWithHiddenColumn) {
    static const LListColumn columns[] = {{L"Company", 14, LVCFMT_LEFT, true},
                                          {L"City", 10, LVCFMT_LEFT, false},
                                          {L"Id", 4, LVCFMT_LEFT, false},
                                          {nullptr, 0, 0, false}};
    CountingDialog dialog;
    dialog.onInit = [](CountingDialog* d) {
        d->CreateChildControl(CountingDialog::kLabel, L"Static", L"Find:", WS_CHILD | WS_VISIBLE,
                              0);
        d->MoveControl(CountingDialog::kLabel, 10, 14, 40, 20);
        d->MoveControl(CountingDialog::kEdit, 55, 10, 200, 22);
        d->CreateChildControl(CountingDialog::kLink, L"Static", L"Visit the web site",
                              WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0);
        d->MoveControl(CountingDialog::kLink, 270, 14, 140, 20);
        d->CreateChildControl(CountingDialog::kList, WC_LISTVIEWW, L"",
                              WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
                              WS_EX_CLIENTEDGE);
        d->MoveControl(CountingDialog::kList, 10, 44, 400, 200);
    };
    HWND window = CreateModelessTestDialog(&dialog);
    ASSERT_NE(window, nullptr);
    SetWindowPos(window, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetFocus(dialog.Item(IDOK));
    SetEditPromptText(dialog.Item(CountingDialog::kEdit), L"Type a company name", false);
    BindEditPromptColor(&dialog, CountingDialog::kEdit);
    dialog.MakeHyperlink(CountingDialog::kLink, L"https://www.example.test/");
    dialog.SetupListColumns(columns, CountingDialog::kList);
    dialog.BindListRowColors(CountingDialog::kList, 0xFFF8F0);
    const wchar_t* rows[][3] = {{L"Acme Tools", L"Leeds", L"1"},
                                {L"Birch & Co", L"York", L"2"},
                                {L"Cobalt Ltd", L"Bath", L"3"},
                                {L"Dunmore Farms", L"Ely", L"4"}};
    for (auto& row : rows)
        dialog.AddListRow(CountingDialog::kList, row[0], row[1], row[2], nullptr);
    dialog.HideListColumn(CountingDialog::kList, 2);
    dialog.SetListRowTextColor(CountingDialog::kList, 2, RGB(200, 0, 0));
    PumpFor(300);
    EXPECT_EQ(TextOf(dialog.Item(CountingDialog::kEdit)), L"");

    bool saved = false;
    RunSoon([&] {
        HWND box = nullptr;
        PumpUntil([&] { return (box = FindProcessWindow(L"Corvane Customer Database")); }, 20000);
        ASSERT_NE(box, nullptr);
        SetWindowPos(box, nullptr, 480, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PumpFor(500);
        saved = SaveScreenshot("gallery");
        ClickButton(ButtonsOf(box).at(0));
    });
    AskYesNo(L"Continue in Background", window, L"Closing the window keeps the web server running.",
             L"Corvane Customer Database", L"Close Program");
    if (getenv("CORVANE_ARTIFACTS")) {
        EXPECT_TRUE(saved);
    }
    DestroyWindow(window);
}
