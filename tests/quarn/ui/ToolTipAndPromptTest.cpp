#include "TestDialogs.h"
#include "support/WindowTestSupport.h"

#include "quarn/ui/ControlAddons.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool NameCtrlKeys(UINT key, wchar_t* out) {
    wsprintfW(out, L"Ctrl+%c", static_cast<wchar_t>(key & 0xFF));
    return true;
}

struct ToolTipTest : CountingDialogTest {
    enum { kName = 1201, kCity = 1202, kMissing = 1299 };
    void SetUp() override {
        CountingDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        dialog.CreateChildControl(kName, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 0);
        dialog.CreateChildControl(kCity, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 0);
    }
    void TearDown() override {
        SetHotkeyNamer(nullptr);
        CountingDialogTest::TearDown();
    }
    std::wstring Text(int id) {
        return ToolTipText(holder.window, window, reinterpret_cast<UINT_PTR>(dialog.Item(id)));
    }

    LToolTipHolder holder;
};

} // namespace

TEST_F(ToolTipTest, OneSharedTipWindowOwnedByTheDialogCarriesEveryControl) {
    dialog.AddToolTip(&holder, kMissing, L"Nobody");
    EXPECT_EQ(holder.window, nullptr); // a missing control adds nothing
    const LToolTipItem items[] = {{kName, L"The contact's name"}, {kCity, L"Where they live"}};
    dialog.AddToolTips(items, &holder, 2);
    ASSERT_NE(holder.window, nullptr);
    HWND tip = holder.window;
    wchar_t className[64];
    GetClassNameW(tip, className, 64);
    EXPECT_STREQ(className, TOOLTIPS_CLASSW);
    EXPECT_EQ(GetWindow(tip, GW_OWNER), window);
    EXPECT_TRUE(GetWindowLongW(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
    EXPECT_EQ(Text(kName), L"The contact's name");
    EXPECT_EQ(Text(kCity), L"Where they live");
    dialog.AddToolTip(&holder, kMissing, L"Nobody");
    EXPECT_EQ(holder.window, tip);
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
    // The tip goes with its dialog.
    DestroyWindow(window);
    EXPECT_FALSE(IsWindow(tip));
}

TEST_F(ToolTipTest, UpdatedTextsNameTheShortcutOfTheirCommandAndClearingEmptiesThem) {
    dialog.AddToolTip(&holder, kName, L"Old");
    dialog.AddToolTip(&holder, kCity, L"Old");
    SetHotkeyNamer(NameCtrlKeys);
    const LShortcut shortcuts[] = {{0x2004E, kName}, {0x20044, 1332}};
    dialog.UpdateToolTipText(&holder, kName, L"Create a new record", shortcuts, 2);
    dialog.UpdateToolTipText(&holder, kCity, L"No shortcut", shortcuts, 2);
    EXPECT_EQ(Text(kName), L"Create a new record (Ctrl+N)");
    EXPECT_EQ(Text(kCity), L"No shortcut");

    // Without a key namer the text stays bare; long texts are cut to 259 characters.
    SetHotkeyNamer(nullptr);
    std::wstring longText(400, L'x');
    dialog.UpdateToolTipText(&holder, kName, longText.c_str(), shortcuts, 2);
    EXPECT_EQ(Text(kName), std::wstring(259, L'x'));

    ClearDlgItemToolTip(&dialog, &holder, kName);
    EXPECT_EQ(Text(kName), L"");
    EXPECT_EQ(Text(kCity), L"No shortcut");
}

TEST_F(ToolTipTest, TheLinkTipStaysInsideTheWorkAreaAndHidesWithItsWindow) {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ShowLinkToolTip(&holder, window, work.right - 5, work.top + 100);
    ASSERT_NE(holder.window, nullptr);
    HWND tip = holder.window;
    EXPECT_EQ(ToolTipText(tip, window, reinterpret_cast<UINT_PTR>(window)),
              L"Click to visit our website");
    PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }, 2000);
    ASSERT_TRUE(IsWindowVisible(tip));
    RECT rect;
    GetWindowRect(tip, &rect);
    // Wine's window is a pixel wider than the bubble size it reports.
    EXPECT_LE(rect.right, work.right + 1);
    EXPECT_GT(rect.right - rect.left, 0);

    // Made once; a hidden window deactivates it.
    ShowWindow(window, SW_HIDE);
    ShowLinkToolTip(&holder, window, 100, 100);
    EXPECT_EQ(holder.window, tip);
    PumpFor(50);
    EXPECT_FALSE(IsWindowVisible(tip));
}

namespace {

// The list's own client pixels, read back from the window.
struct ListPixels {
    explicit ListPixels(HWND list) : list(list), dc(GetDC(list)) { GetClientRect(list, &client); }
    ~ListPixels() { ReleaseDC(list, dc); }
    // The box of pixels that differ from the background.
    RECT Ink(COLORREF background) const {
        RECT box = {client.right, client.bottom, -1, -1};
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                if (GetPixel(dc, x, y) != background) {
                    box.left = x < box.left ? x : box.left;
                    box.top = y < box.top ? y : box.top;
                    box.right = x > box.right ? x : box.right;
                    box.bottom = y > box.bottom ? y : box.bottom;
                }
        return box;
    }
    HWND list;
    HDC dc;
    RECT client;
};

struct ListPromptTest : CountingDialogTest {
    enum { kList = 1301 };
    void SetUp() override {
        CountingDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        // No header, so everything drawn in the empty list is the prompt.
        list = dialog.CreateChildControl(
            kList, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, 0);
        dialog.MoveControl(kList, 10, 50, 300, 200);
        const LListColumn columns[] = {{L"Name", 20, LVCFMT_LEFT, true}, {nullptr, 0, 0, false}};
        dialog.SetupListColumns(columns, kList);
        ListView_SetBkColor(list, RGB(255, 255, 255));
    }
    void Repaint() {
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
        PumpFor(50);
    }

    HWND list = nullptr;
};

} // namespace

TEST_F(ListPromptTest, AnEmptyListShowsItsPromptCentredBelowTheHeaderAndARowHidesIt) {
    dialog.SetListPromptText(kList, L"No contacts yet");
    Repaint();
    RECT ink;
    {
        ListPixels pixels(list);
        ink = pixels.Ink(RGB(255, 255, 255));
    }
    ASSERT_GE(ink.right, 0) << "no prompt drawn";
    EXPECT_GE(ink.top, 28);
    EXPECT_LT(ink.top, 28 + 20);
    RECT client;
    GetClientRect(list, &client);
    int middle = (ink.left + ink.right) / 2;
    EXPECT_NEAR(middle, client.right / 2, 4);
    {
        ListPixels pixels(list);
        bool grey = false;
        for (int y = ink.top; y <= ink.bottom && !grey; ++y)
            for (int x = ink.left; x <= ink.right && !grey; ++x)
                grey = GetPixel(pixels.dc, x, y) == GetSysColor(COLOR_GRAYTEXT);
        EXPECT_TRUE(grey) << "the prompt is drawn in the grey text colour";
    }

    // A row replaces the prompt: nothing grey any more below the row.
    dialog.AddListRow(kList, L"Ann", nullptr);
    Repaint();
    ListPixels pixels(list);
    RECT rowRect;
    ListView_GetItemRect(list, 0, &rowRect, LVIR_BOUNDS);
    for (int y = rowRect.bottom + 1; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            ASSERT_EQ(GetPixel(pixels.dc, x, y), RGB(255, 255, 255)) << x << "," << y;
}

TEST_F(ListPromptTest, ADisabledListShowsNoPrompt) {
    dialog.SetListPromptText(kList, L"No contacts yet");
    EXPECT_NE(GetPropW(list, L"PromptTextBuffer"), nullptr);
    EXPECT_NE(GetPropW(list, L"OldLVWndProc"), nullptr);
    EnableWindow(list, FALSE);
    Repaint();
    ListPixels pixels(list);
    RECT ink = pixels.Ink(GetPixel(pixels.dc, 0, 0));
    EXPECT_LT(ink.right, 0);
}
