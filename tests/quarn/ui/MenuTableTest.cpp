#include "TestDialogs.h"

#include "quarn/ui/MenuTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The main window's menu bar and accelerators.
const LMenuEntry kMainMenu[] = {{-1, L"Corvane"},
                                {1331, L"New Record"},
                                {1332, L"Delete Current Record"},
                                {0, nullptr},
                                {1323, L"Multiple &Businesses..."},
                                {-1, nullptr},
                                {-1, L"&Tools"},
                                {1321, L"&Options..."},
                                {1322, L"Open &Web Access"},
                                {1334, L"Import contacts from Outlook"},
                                {0, nullptr},
                                {1351, L"Import from CSV"},
                                {1352, L"Export to CSV"},
                                {0, nullptr},
                                {1341, L"&Backup Data..."},
                                {1342, L"&Restore Data..."},
                                {-1, nullptr}};
const int kMainMenuCount = sizeof kMainMenu / sizeof kMainMenu[0];
const LShortcut kAccelerators[] = {{0x2004F, 1321}, {0x20057, 1322}, {0x2004E, 1331},
                                   {0x20044, 1332}, {0x20049, 1351}, {0x20045, 1352}};

bool NameCtrlKeys(UINT key, wchar_t* out) {
    if ((key & 0x20000) == 0)
        return false;
    wsprintfW(out, L"Ctrl+%c", static_cast<wchar_t>(key & 0xFF));
    return true;
}

std::wstring ItemText(HMENU menu, int position) {
    wchar_t text[260] = L"";
    GetMenuStringW(menu, position, text, 260, MF_BYPOSITION);
    return text;
}

bool IsSeparator(HMENU menu, int position) {
    return (GetMenuState(menu, position, MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

struct MenuTest : CountingDialogTest {
    void SetUp() override {
        CountingDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        SetHotkeyNamer(NameCtrlKeys);
    }
    void TearDown() override {
        SetHotkeyNamer(nullptr);
        CountingDialogTest::TearDown();
    }
    // What a dialog template's menu gives the window: a bar with one placeholder item.
    void GivePlaceholderBar() {
        HMENU bar = CreateMenu();
        AppendMenuW(bar, MF_STRING, 1, L"Placeholder");
        SetMenu(window, bar);
    }
};

} // namespace

TEST_F(MenuTest, TheTableReplacesThePlaceholderAndShowsTheShortcuts) {
    GivePlaceholderBar();
    ASSERT_TRUE(
        LWindow::BuildMenuBarFromTable(window, kMainMenu, kMainMenuCount, kAccelerators, 6));
    HMENU bar = GetMenu(window);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(ItemText(bar, 0), L"Corvane");
    EXPECT_EQ(ItemText(bar, 1), L"&Tools");

    HMENU file = GetSubMenu(bar, 0);
    ASSERT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(ItemText(file, 0), L"New Record\tCtrl+N");
    EXPECT_EQ(GetMenuItemID(file, 0), 1331u);
    EXPECT_EQ(ItemText(file, 1), L"Delete Current Record\tCtrl+D");
    EXPECT_TRUE(IsSeparator(file, 2));
    EXPECT_EQ(ItemText(file, 3), L"Multiple &Businesses...");
    EXPECT_EQ(GetMenuItemID(file, 3), 1323u);

    HMENU tools = GetSubMenu(bar, 1);
    ASSERT_EQ(GetMenuItemCount(tools), 9);
    const struct {
        int position;
        UINT id;
        const wchar_t* text;
    } items[] = {{0, 1321, L"&Options...\tCtrl+O"},
                 {1, 1322, L"Open &Web Access\tCtrl+W"},
                 {2, 1334, L"Import contacts from Outlook"},
                 {4, 1351, L"Import from CSV\tCtrl+I"},
                 {5, 1352, L"Export to CSV\tCtrl+E"},
                 {7, 1341, L"&Backup Data..."},
                 {8, 1342, L"&Restore Data..."}};
    for (const auto& item : items) {
        EXPECT_EQ(GetMenuItemID(tools, item.position), item.id) << item.position;
        EXPECT_EQ(ItemText(tools, item.position), item.text) << item.position;
    }
    EXPECT_TRUE(IsSeparator(tools, 3));
    EXPECT_TRUE(IsSeparator(tools, 6));
}

TEST_F(MenuTest, WithoutAKeyNameItemsKeepTheirBareText) {
    SetHotkeyNamer(nullptr);
    GivePlaceholderBar();
    LWindow::BuildMenuBarFromTable(window, kMainMenu, kMainMenuCount, kAccelerators, 6);
    EXPECT_EQ(ItemText(GetSubMenu(GetMenu(window), 0), 0), L"New Record");
}

TEST_F(MenuTest, AWindowWithoutABarGetsOneAndLosesNoItem) {
    ASSERT_EQ(GetMenu(window), nullptr);
    ASSERT_TRUE(LWindow::BuildMenuBarFromTable(window, kMainMenu, kMainMenuCount, nullptr, 0));
    HMENU bar = GetMenu(window);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(ItemText(bar, 0), L"Corvane");
}

TEST_F(MenuTest, NestedSubmenusCloseAndTheParentGoesOn) {
    // The shape of the Help menu: a submenu in the middle of a popup.
    const LMenuEntry help[] = {{9, L"&Help Contents"},
                               {0, nullptr},
                               {-1, L"Share Corvane"},
                               {9310, L"Share on Facebook"},
                               {9311, L"Share on Twitter"},
                               {-1, nullptr},
                               {9006, L"Technical Support Page"},
                               {9090, L"&About Corvane..."}};
    HMENU popup = CreatePopupMenu();
    int cursor = 0;
    AppendMenuEntries(popup, help, &cursor, 8, nullptr, 0);
    EXPECT_EQ(cursor, 8);
    ASSERT_EQ(GetMenuItemCount(popup), 5);
    HMENU share = GetSubMenu(popup, 2);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(ItemText(popup, 2), L"Share Corvane");
    EXPECT_EQ(GetMenuItemCount(share), 2);
    EXPECT_EQ(GetMenuItemID(share, 1), 9311u);
    EXPECT_EQ(GetMenuItemID(popup, 3), 9006u);
    EXPECT_EQ(GetMenuItemID(popup, 4), 9090u);
    DestroyMenu(popup);
}
