#include "FrameFixture.h"

#include "quarn/settings/Settings.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class CommandBarTest : public testing::Test {
protected:
    void SetUp() override {
        SetEnvironmentVariableW(L"TMP", (std::wstring(folder.Path()) + L"\\").c_str());
    }
    TestFolder folder;
    RegistrySandbox sandbox;
};

std::vector<int> MenuIds(HMENU menu) {
    std::vector<int> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        UINT id = GetMenuItemID(menu, i);
        if (id && id != UINT(-1))
            ids.push_back(int(id));
    }
    return ids;
}

void Layout(LCommandBar& bar) {
    HDC dc = GetDC(bar.Handle());
    bar.Layout(dc);
    ReleaseDC(bar.Handle(), dc);
}

} // namespace

TEST_F(CommandBarTest, AccessLettersAreUniqueAndComeFromTheFirstOrSecondCharacter) {
    TestFrame frame;
    RunFrame(&frame, [&] {
        LCommandBar& bar = frame.CommandBar();
        ASSERT_EQ(bar.GroupCount(), 6);
        std::set<wchar_t> letters;
        for (int i = 0; i < bar.GroupCount(); ++i) {
            wchar_t letter = bar.Group(i).letter;
            if (letter) {
                EXPECT_TRUE(letters.insert(letter).second) << "letter used twice: " << int(letter);
            }
        }
        EXPECT_EQ(bar.Group(0).letter, L'F');
        EXPECT_EQ(bar.Group(1).letter, L'A');
        EXPECT_EQ(bar.Group(2).letter, L'C');
        // "Calendar": C is taken by Contacts and A by Accounts, so it has none.
        EXPECT_EQ(bar.Group(4).letter, 0);
        EXPECT_EQ(bar.Group(5).letter, L'T');
        PostQuitMessage(0);
    });
}

TEST_F(CommandBarTest, NarrowBarShowsTheOverflowButtonWhoseMenuListsExactlyTheHiddenButtons) {
    TestFrame frame;
    RunFrame(&frame, [&] {
        LCommandBar& bar = frame.CommandBar();
        SetWindowPos(frame.Handle(), nullptr, 0, 0, 1400, 700, SWP_NOZORDER | SWP_NOMOVE);
        Layout(bar);
        EXPECT_TRUE(bar.HiddenButtons().empty()) << "a wide bar draws every button";
        // Narrower than the window's minimum: the bar alone is made narrow.
        MoveWindow(bar.Handle(), 0, 0, 330, bar.PreferredHeight(), TRUE);
        Layout(bar);
        std::vector<const LCommandButton*> hidden = bar.HiddenButtons();
        ASSERT_FALSE(hidden.empty());
        const LCommandButton* more = nullptr;
        for (const LCommandButton& button : bar.Group(1).buttons)
            if (button.overflow)
                more = &button;
        ASSERT_NE(more, nullptr);
        EXPECT_TRUE(more->laidOut);
        std::vector<int> expected;
        for (const LCommandButton* button : hidden)
            if (!button->IsSeparator())
                expected.push_back(button->commandId);
        HMENU menu = bar.BuildOverflowMenu();
        EXPECT_EQ(MenuIds(menu), expected);
        DestroyMenu(menu);
        for (const LCommandButton& button : bar.Group(1).buttons) {
            bool listed =
                std::find(expected.begin(), expected.end(), button.commandId) != expected.end();
            if (!button.IsSeparator() && !button.overflow && button.commandId) {
                EXPECT_NE(button.laidOut, listed) << button.commandId;
            }
        }
        PostQuitMessage(0);
    });
}

TEST_F(CommandBarTest, AltEntersCueModeALetterSwitchesTheGroupAndEscapeLeaves) {
    TestFrame frame;
    RunFrame(&frame, [&] {
        LCommandBar& bar = frame.CommandBar();
        ASSERT_FALSE(bar.IsWindowMenuShown()) << "the first start hides the Win32 menu";
        EXPECT_TRUE(bar.PreTranslateKey(WM_SYSKEYDOWN, VK_MENU));
        EXPECT_TRUE(bar.PreTranslateKey(WM_KEYUP, VK_MENU));
        EXPECT_EQ(bar.KeyboardMode(), LCommandBar::kKeysCue);
        EXPECT_TRUE(bar.PreTranslateKey(WM_KEYDOWN, 'C'));
        EXPECT_EQ(bar.CurrentGroup(), 2);
        EXPECT_EQ(frame.commands.back(), 1202) << "the owner switches the view";
        EXPECT_EQ(bar.KeyboardMode(), LCommandBar::kKeysArmed);
        EXPECT_TRUE(bar.PreTranslateKey(WM_KEYDOWN, VK_ESCAPE));
        EXPECT_EQ(bar.KeyboardMode(), LCommandBar::kKeysNormal);

        // Cue mode again; Escape leaves it and is swallowed.
        bar.PreTranslateKey(WM_SYSKEYDOWN, VK_MENU);
        bar.PreTranslateKey(WM_KEYUP, VK_MENU);
        EXPECT_EQ(bar.KeyboardMode(), LCommandBar::kKeysCue);
        EXPECT_TRUE(bar.PreTranslateKey(WM_KEYDOWN, VK_ESCAPE));
        EXPECT_EQ(bar.KeyboardMode(), LCommandBar::kKeysNormal);

        // Alt with a letter switches at once; a mouse press in the frame leaves cue mode.
        EXPECT_TRUE(bar.PreTranslateKey(WM_SYSKEYDOWN, 'L'));
        EXPECT_EQ(bar.CurrentGroup(), 3);
        bar.PreTranslateKey(WM_SYSKEYDOWN, VK_MENU);
        bar.PreTranslateKey(WM_KEYUP, VK_MENU);
        bar.PreTranslateKey(WM_KEYDOWN, VK_ESCAPE);
        bar.PreTranslateKey(WM_SYSKEYDOWN, VK_MENU);
        bar.PreTranslateKey(WM_KEYUP, VK_MENU);
        SendMessageW(frame.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300));
        EXPECT_EQ(bar.KeyboardMode(), LCommandBar::kKeysNormal);
        PostQuitMessage(0);
    });
}

TEST_F(CommandBarTest, MenuToggleShowsTheWin32MenuAndMenuHidePersists) {
    {
        TestFrame frame;
        RunFrame(&frame, [&] {
            LCommandBar& bar = frame.CommandBar();
            EXPECT_FALSE(bar.IsWindowMenuShown());
            EXPECT_NE(bar.GetWindowMenu(), nullptr) << "the kept menu";
            RECT toggle = bar.GlyphRect(LCommandBar::kMenuToggleGlyph);
            ClickAt(bar.Handle(), (toggle.left + toggle.right) / 2,
                    (toggle.top + toggle.bottom) / 2);
            EXPECT_TRUE(bar.IsWindowMenuShown());
            EXPECT_FALSE(bar.PreTranslateKey(WM_SYSKEYDOWN, VK_MENU))
                << "with the Win32 menu shown Alt is left to Windows";
            PostQuitMessage(0);
        });
    }
    EXPECT_FALSE(ReadSettingBool(L"MainWindow", L"MenuHide", true));
    TestFrame again;
    RunFrame(&again, [&] {
        EXPECT_TRUE(again.CommandBar().IsWindowMenuShown()) << "the next start keeps it shown";
        PostQuitMessage(0);
    });
}

TEST_F(CommandBarTest, ButtonClickSendsItsCommandOnlyWhenReleasedOverItAndEnabled) {
    TestFrame frame;
    RunFrame(&frame, [&] {
        LCommandBar& bar = frame.CommandBar();
        SetWindowPos(frame.Handle(), nullptr, 0, 0, 1200, 700, SWP_NOZORDER | SWP_NOMOVE);
        Layout(bar);
        int group = 0, index = 0;
        ASSERT_TRUE(bar.FindCommand(1, 1336, &group, &index));
        RECT r = bar.Group(group).buttons[size_t(index)].Rect();
        int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        frame.commands.clear();
        Sleep(5);
        ClickAt(bar.Handle(), x, y);
        EXPECT_EQ(frame.commands, std::vector<int>({1336}));
        Sleep(5);
        SendMessageW(bar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(bar.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, r.bottom + 40));
        EXPECT_EQ(frame.commands.size(), 1u) << "released outside: no command";
        bar.EnableCommand(1336, false);
        Sleep(5);
        ClickAt(bar.Handle(), x, y);
        EXPECT_EQ(frame.commands.size(), 1u) << "a disabled button sends nothing";
        PostQuitMessage(0);
    });
}

TEST_F(CommandBarTest, ButtonsKnowTheirShortcutNames) {
    TestFrame frame;
    RunFrame(&frame, [&] {
        LCommandBar& bar = frame.CommandBar();
        int group = 0, index = 0;
        ASSERT_TRUE(bar.FindCommand(1, 1331, &group, &index));
        EXPECT_STREQ(bar.Group(group).buttons[size_t(index)].shortcutName, L"Ctrl+N");
        ASSERT_TRUE(bar.FindCommand(1, 1332, &group, &index));
        EXPECT_STREQ(bar.Group(group).buttons[size_t(index)].shortcutName, L"Delete");
        PostQuitMessage(0);
    });
}

TEST_F(CommandBarTest, ToolbarShowsMoreWhenNarrowAndItsTooltipsEndWithTheShortcut) {
    TestFrame frame;
    RunFrame(&frame, [&] {
        LToolbar& toolbar = frame.toolbar;
        EXPECT_STREQ(toolbar.ToolTipOf(1001), L"Print this document (Ctrl+P)");
        EXPECT_STREQ(toolbar.ToolTipOf(1003), L"Preview Previous Page (Page Up)");
        EXPECT_STREQ(toolbar.ToolTipOf(1002), L"Preview Next Page (Page Down)");
        EXPECT_STREQ(toolbar.ToolTipOf(801), L"Close the window (Alt+F4)");
        SetWindowPos(frame.Handle(), nullptr, 0, 0, 1400, 700, SWP_NOZORDER | SWP_NOMOVE);
        PumpFor(50);
        EXPECT_FALSE(toolbar.IsButtonVisible(kToolbarMoreCommand));
        int hidden[16];
        EXPECT_EQ(toolbar.HiddenCommands(hidden, 16), 0);

        // The toolbar gets a narrow parent: the frame is kept at its minimum size, so the
        // toolbar moves into a small window of its own.
        HWND narrow = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 80,
                                      frame.Handle(), nullptr, nullptr, nullptr);
        SetParent(toolbar.Handle(), narrow);
        toolbar.Layout();
        EXPECT_TRUE(toolbar.IsButtonVisible(kToolbarMoreCommand));
        int n = toolbar.HiddenCommands(hidden, 16);
        EXPECT_GT(n, 0);
        EXPECT_EQ(hidden[n - 1], 9) << "buttons go from the right end";
        EXPECT_TRUE(toolbar.IsButtonVisible(1001)) << "the first button stays";
        SetParent(toolbar.Handle(), frame.Handle());
        DestroyWindow(narrow);
        PostQuitMessage(0);
    });
}
