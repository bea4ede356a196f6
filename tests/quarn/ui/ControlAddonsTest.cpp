#include "TestDialogs.h"
#include "support/WindowTestSupport.h"

#include "quarn/base/LString.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/ControlAddons.h"

#include <gtest/gtest.h>

namespace {

// A dialog of plain controls, as the program's dialogs have them from their templates.
class AddonDialog : public CountingDialog {
public:
    enum { kSixColumns = 1010, kDate = 1011, kStatic = 1012, kSpin = 1013, kSpinBuddy = 1014 };

    AddonDialog() {
        onInit = [](CountingDialog* d) {
            d->CreateChildControl(kList, WC_LISTVIEWW, L"",
                                  WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 0);
            d->MoveControl(kList, 10, 40, 200, 120);
            d->CreateChildControl(kSixColumns, WC_LISTVIEWW, L"",
                                  WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 0);
            d->MoveControl(kSixColumns, 220, 40, 190, 120);
            d->CreateChildControl(kDate, DATETIMEPICK_CLASSW, L"",
                                  WS_CHILD | WS_VISIBLE | DTS_SHOWNONE | DTS_SHORTDATEFORMAT, 0);
            d->MoveControl(kDate, 10, 170, 150, 22);
            d->CreateChildControl(kLink, L"Static", L"www.example.test",
                                  WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0);
            d->MoveControl(kLink, 220, 10, 180, 20);
            d->CreateChildControl(kSpinBuddy, L"Edit", L"0", WS_CHILD | WS_VISIBLE | WS_BORDER, 0);
            d->MoveControl(kSpinBuddy, 220, 170, 60, 22);
            d->CreateChildControl(kSpin, UPDOWN_CLASSW, L"",
                                  WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, 0);
        };
    }
};

const LListColumn kFourColumns[] = {{L"A", 10, LVCFMT_LEFT, false},
                                    {L"B", 20, LVCFMT_LEFT, true},
                                    {L"C", 10, LVCFMT_LEFT, false},
                                    {L"D", 30, LVCFMT_LEFT, true},
                                    {nullptr, 0, 0, false}};

const LListColumn kSix[] = {{L"Name", 10, LVCFMT_LEFT, true},
                            {L"City", 8, LVCFMT_LEFT, false},
                            {L"Phone", 8, LVCFMT_LEFT, false},
                            {L"Mail", 8, LVCFMT_LEFT, false},
                            {L"Type", 6, LVCFMT_LEFT, false},
                            {L"Id", 4, LVCFMT_LEFT, false},
                            {nullptr, 0, 0, false}};

struct AddonTest : ModelessDialogTest<AddonDialog> {
    HWND List(int id = CountingDialog::kList) { return dialog.Item(id); }
};

} // namespace

TEST_F(AddonTest, StretchColumnsShareTheFreeSpaceInTheRatioOfTheirWidths) {
    HWND list = List();
    RECT outer, client;
    GetWindowRect(list, &outer);
    GetClientRect(list, &client);
    int frame = (outer.right - outer.left) - client.right;
    SetWindowPos(list, nullptr, 0, 0, 1000 + frame, 200, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(list, &client);
    ASSERT_EQ(client.right, 1000);
    dialog.SetupListColumns(kFourColumns, CountingDialog::kList);
    int unit = dialog.DluToPixelsX(4);
    int widths[4];
    for (int i = 0; i < 4; ++i)
        widths[i] = ListView_GetColumnWidth(list, i);
    EXPECT_EQ(widths[0], 12 * unit);
    EXPECT_EQ(widths[2], 12 * unit);
    int free = 1000 - (12 + 22 + 12 + 32) * unit;
    int firstShare = 22 * free / 54;
    EXPECT_EQ(widths[1], 22 * unit + firstShare - 1);
    // The last stretch column takes the rest.
    EXPECT_EQ(widths[3], 32 * unit + (free - firstShare) - 1);
    EXPECT_NEAR(double(widths[1] - 22 * unit) / (widths[3] - 32 * unit), 22.0 / 32.0, 0.01);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropW(list, L"Total")), 4);
}

TEST_F(AddonTest, HiddenColumnComesFirstWithWidthZeroAndCannotBeDragged) {
    HWND list = List(AddonDialog::kSixColumns);
    dialog.SetupListColumns(kSix, AddonDialog::kSixColumns);
    int before = ListView_GetColumnWidth(list, 5);
    ASSERT_GT(before, 0);
    dialog.HideListColumn(AddonDialog::kSixColumns, 5);
    int order[6];
    ASSERT_TRUE(ListView_GetColumnOrderArray(list, 6, order));
    std::vector<int> expected = {5, 0, 1, 2, 3, 4};
    EXPECT_EQ(std::vector<int>(order, order + 6), expected);
    EXPECT_EQ(ListView_GetColumnWidth(list, 5), 0);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropW(list, L"cw5")), before);

    // Hiding again changes nothing.
    WNDPROC procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(list, GWLP_WNDPROC));
    dialog.HideListColumn(AddonDialog::kSixColumns, 5);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(list, GWLP_WNDPROC)), procedure);
    EXPECT_EQ(GetPropW(list, L"HiddenOldWndProc"), nullptr);

    // The header asks before a divider drag starts; the answer for the hidden column is no.
    HWND header = ListView_GetHeader(list);
    NMHEADERW drag = {};
    drag.hdr.hwndFrom = header;
    drag.hdr.idFrom = GetDlgCtrlID(header);
    drag.hdr.code = HDN_BEGINTRACKW;
    drag.iItem = 5;
    EXPECT_EQ(SendMessageW(list, WM_NOTIFY, drag.hdr.idFrom, reinterpret_cast<LPARAM>(&drag)),
              TRUE);
    drag.hdr.code = HDN_DIVIDERDBLCLICKW;
    EXPECT_EQ(SendMessageW(list, WM_NOTIFY, drag.hdr.idFrom, reinterpret_cast<LPARAM>(&drag)),
              TRUE);
    drag.hdr.code = HDN_BEGINTRACKW;
    drag.iItem = 1;
    EXPECT_EQ(SendMessageW(list, WM_NOTIFY, drag.hdr.idFrom, reinterpret_cast<LPARAM>(&drag)),
              FALSE);

    // The properties go with the list.
    DestroyWindow(list);
    EXPECT_FALSE(IsWindow(list));
}

TEST_F(AddonTest, RowColourIsStoredAsTextInAHiddenColumnAndPaintedAsTheTextColour) {
    HWND list = List();
    dialog.SetupListColumns(kFourColumns, CountingDialog::kList);
    for (int i = 0; i < 3; ++i)
        dialog.AddListRow(CountingDialog::kList, L"Acme", L"Leeds", nullptr);
    dialog.SetListRowTextColor(CountingDialog::kList, 1, RGB(255, 0, 0));
    auto column = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(list, L"TextColorCol")));
    EXPECT_EQ(column, 4);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropW(list, L"Total")), 5);
    wchar_t text[260];
    dialog.GetListItemText(CountingDialog::kList, 1, column, text);
    EXPECT_STREQ(text, L"255.0.0");
    EXPECT_EQ(ListView_GetColumnWidth(list, column), 0);

    NMLVCUSTOMDRAW draw = {};
    draw.nmcd.hdr.hwndFrom = list;
    draw.nmcd.hdr.code = static_cast<UINT>(NM_CUSTOMDRAW);
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    EXPECT_EQ(PaintListRowColors(&draw, 0xFFF8F0), CDRF_NOTIFYITEMDRAW);
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    for (int row = 0; row < 3; ++row) {
        draw.nmcd.dwItemSpec = row;
        draw.clrText = RGB(1, 2, 3);
        draw.clrTextBk = RGB(4, 5, 6);
        EXPECT_EQ(PaintListRowColors(&draw, 0xFFF8F0), CDRF_NEWFONT);
        EXPECT_EQ(draw.clrTextBk, row % 2 == 0 ? COLORREF(0xFFF8F0) : RGB(4, 5, 6)) << row;
        EXPECT_EQ(draw.clrText, row == 1 ? RGB(255, 0, 0) : RGB(1, 2, 3)) << row;
    }
}

TEST_F(AddonTest, SavedColumnWidthsComeBackAndWidthsBelowOneAreNotWritten) {
    const wchar_t* section = L"TestListColumns";
    DeleteUserSetting(section, L"Col1");
    DeleteUserSetting(section, L"Col2");
    dialog.SetupListColumns(kFourColumns, CountingDialog::kList);
    dialog.SetListColumnWidth(77, CountingDialog::kList, 0);
    dialog.SetListColumnWidth(0, CountingDialog::kList, 1);
    dialog.SaveListColumnWidths(CountingDialog::kList, section);
    EXPECT_EQ(ReadUserSettingInt(section, L"Col1", -1), 77);
    EXPECT_EQ(ReadUserSettingInt(section, L"Col2", -1), -1);

    HWND other = dialog.CreateChildControl(1099, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0);
    dialog.SetupListColumnsSaved(kFourColumns, 1099, section);
    EXPECT_EQ(ListView_GetColumnWidth(other, 0), 77);
}

TEST_F(AddonTest, PromptedEditReadsEmptyUntilTheUserTypes) {
    HWND edit = dialog.Item(CountingDialog::kEdit);
    SetFocus(dialog.Item(IDOK));
    SetEditPromptText(edit, L"Search contacts", false);
    EXPECT_TRUE(IsEditPromptActive(edit));
    wchar_t text[64] = L"x";
    EXPECT_EQ(GetWindowTextW(edit, text, 64), 0);
    EXPECT_STREQ(text, L"");
    EXPECT_EQ(GetWindowTextLengthW(edit), 0);
    LString value;
    dialog.GetControlTextString(CountingDialog::kEdit, &value);
    EXPECT_TRUE(value.IsEmpty());

    // Focus removes the prompt; typing gives real text; emptying it and leaving brings it back.
    SetFocus(edit);
    EXPECT_FALSE(IsEditPromptActive(edit));
    SendMessageW(edit, WM_CHAR, 'J', 0);
    EXPECT_EQ(TextOf(edit), L"J");
    SetWindowTextW(edit, L"");
    SetFocus(dialog.Item(IDOK));
    EXPECT_TRUE(IsEditPromptActive(edit));
    EXPECT_EQ(TextOf(edit), L"");
    // A program setting a text shows it; an empty text on an unfocused edit shows the prompt.
    SetWindowTextW(edit, L"Smith");
    EXPECT_FALSE(IsEditPromptActive(edit));
    EXPECT_EQ(TextOf(edit), L"Smith");
    SetWindowTextW(edit, L"");
    EXPECT_TRUE(IsEditPromptActive(edit));
}

TEST_F(AddonTest, PromptKeptWhileFocusedGoesAtTheFirstCharacterAndReturnsWhenEmptied) {
    HWND edit = dialog.Item(CountingDialog::kEdit);
    SetEditPromptText(edit, L"Search contacts", true);
    SetFocus(edit);
    EXPECT_TRUE(IsEditPromptActive(edit));
    SendMessageW(edit, WM_KEYDOWN, VK_END, 0);
    EXPECT_TRUE(IsEditPromptActive(edit));
    SendMessageW(edit, WM_CHAR, 'a', 0);
    EXPECT_FALSE(IsEditPromptActive(edit));
    EXPECT_EQ(TextOf(edit), L"a");
    SendMessageW(edit, WM_CHAR, VK_BACK, 0);
    EXPECT_TRUE(IsEditPromptActive(edit));
    EXPECT_EQ(TextOf(edit), L"");
}

TEST_F(AddonTest, DatePickerCanBeClearedAndReadsZeroWithoutADate) {
    const int picker = AddonDialog::kDate;
    long long when = 1700000000; // 14 November 2023
    dialog.SetDatePickerTime(when, picker);
    EXPECT_EQ(dialog.GetDatePickerTime(picker), when);
    dialog.SetDatePickerTime(0, picker);
    SYSTEMTIME ignored;
    EXPECT_EQ(DateTime_GetSystemtime(dialog.Item(picker), &ignored), GDT_NONE);
    EXPECT_EQ(dialog.GetDatePickerTime(picker), 0);
}

TEST_F(AddonTest, HyperlinkIsSubclassedAndHookedOnceAndASecondCallOnlyReplacesTheAddress) {
    HWND link = dialog.Item(CountingDialog::kLink);
    dialog.MakeHyperlink(CountingDialog::kLink, L"www.example.test");
    auto procedure = GetWindowLongPtrW(link, GWLP_WNDPROC);
    auto previous = GetWindowLongPtrW(link, GWLP_USERDATA);
    HANDLE font = GetPropW(link, L"HLFont");
    ASSERT_NE(font, nullptr);
    dialog.MakeHyperlink(CountingDialog::kLink, L"https://second.example.test/");
    EXPECT_EQ(GetWindowLongPtrW(link, GWLP_WNDPROC), procedure);
    EXPECT_EQ(GetWindowLongPtrW(link, GWLP_USERDATA), previous);
    EXPECT_EQ(GetPropW(link, L"HLFont"), font);
    EXPECT_STREQ(static_cast<const wchar_t*>(GetPropW(link, L"HLLink")),
                 L"https://second.example.test/");

    // One colour hook: the colour answer is asked for once per message.
    int hooks = 0;
    dialog.AddMessageHookSimple(
        WM_CTLCOLORSTATIC,
        [](LWindow*, WPARAM, LPARAM, LMessageHook* hook) -> INT_PTR {
            ++*static_cast<int*>(hook->object);
            return 0;
        },
        &hooks);
    HDC dc = GetDC(link);
    SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(link));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0xC0));
    ReleaseDC(link, dc);
    EXPECT_EQ(hooks, 2); // the message itself, and the one nested call for the background
}

TEST_F(AddonTest, ClickingALinkOpensOnlyWebAddresses) {
    LShellOpenRecorder recorder;
    HWND link = dialog.Item(CountingDialog::kLink);
    RECT rect;
    GetWindowRect(link, &rect);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    auto click = [&] {
        SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    };
    dialog.MakeHyperlink(CountingDialog::kLink, L"www.example.test");
    click();
    dialog.SetHyperlinkUrl(CountingDialog::kLink, L"C:\\Windows\\notepad.exe");
    click();
    dialog.SetHyperlinkUrl(CountingDialog::kLink, L"\\\\server\\share\\run.exe");
    click();
    std::vector<std::wstring> expected = {L"http://www.example.test"};
    EXPECT_EQ(recorder.opened, expected);

    // Without an address the dialog hears the click; released elsewhere, nothing happens.
    dialog.SetHyperlinkUrl(CountingDialog::kLink, nullptr);
    dialog.commands.clear();
    click();
    EXPECT_EQ(dialog.commands, std::vector<int>{CountingDialog::kLink});
    SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SetCursorPos(rect.right + 200, rect.bottom + 200);
    SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(dialog.commands.size(), 1u);
}

TEST_F(AddonTest, SpinControlTakesItsBuddyAndRange) {
    dialog.SetupSpinControl(5, AddonDialog::kSpin, -10, 100000);
    HWND spin = dialog.Item(AddonDialog::kSpin);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0)),
              dialog.Item(AddonDialog::kSpinBuddy));
    int low = 0, high = 0;
    SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                 reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, -10);
    EXPECT_EQ(high, 100000);
    SendMessageW(spin, UDM_SETPOS32, 0, 70000);
    EXPECT_EQ(GetSpinPosition(window, AddonDialog::kSpin), 70000);
    UDACCEL accel[3] = {};
    ASSERT_EQ(SendMessageW(spin, UDM_GETACCEL, 3, reinterpret_cast<LPARAM>(accel)), 3);
    EXPECT_EQ(accel[1].nSec, 3u);
    EXPECT_EQ(accel[1].nInc, 50u);
    EXPECT_EQ(accel[2].nInc, 500u);
}

// A picture button beside a one-line field shows the whole icon at the small icon size, and
// its disabled look is the icon's outline, not a filled square (the icon's mask is its shape).
TEST_F(AddonTest, IconButtonShowsTheWholeSmallIconAndItsOutlineWhenDisabled) {
    enum { kIconButton = 1015 };
    dialog.CreateChildControl(kIconButton, L"Button", L"",
                              WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_ICON, 0);
    dialog.MoveControl(kIconButton, 300, 170, 24, 22);
    dialog.SetButtonIcon(kIconButton, 1);
    auto icon =
        reinterpret_cast<HICON>(SendMessageW(dialog.Item(kIconButton), BM_GETIMAGE, IMAGE_ICON, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP mask = {};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    int size = GetSystemMetrics(SM_CXSMICON);
    EXPECT_EQ(mask.bmWidth, size);

    BITMAPINFO bitmapInfo = {};
    bitmapInfo.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP canvas = CreateDIBSection(nullptr, &bitmapInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, canvas);
    RECT all = {0, 0, size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 0, 0, size, size,
               DST_ICON | DSS_DISABLED);
    GdiFlush();
    auto* pixels = static_cast<const uint32_t*>(bits);
    int touched = 0;
    for (int i = 0; i < size * size; ++i)
        touched += (pixels[i] & 0xFFFFFF) != 0xFFFFFF;
    // The icon's see-through corners stay as they were.
    for (int corner : {0, size - 1, size * (size - 1), size * size - 1})
        EXPECT_EQ(pixels[corner] & 0xFFFFFF, 0xFFFFFFu) << corner;
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(canvas);
    EXPECT_GT(touched, size * size / 10);
}

TEST_F(AddonTest, ColumnsChangedOffScreenLeaveADetailsListAndOnScreenKeepTheTopRow) {
    const wchar_t* section = L"TestListColumnsOffScreen";
    WriteUserSettingInt(section, L"Col2", 55);
    HWND hidden = dialog.CreateChildControl(1098, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0);
    dialog.SetupListColumnsSaved(kFourColumns, 1098, section);
    EXPECT_EQ(GetWindowLongW(hidden, GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(hidden)), 4);
    EXPECT_EQ(ListView_GetColumnWidth(hidden, 1), 55);
    ShowWindow(hidden, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(ListView_GetHeader(hidden))) << "the details show with the list";
    DeleteUserSetting(section, L"Col2");

    HWND list = List();
    ASSERT_TRUE(IsWindowVisible(list));
    dialog.SetupListColumns(kFourColumns, CountingDialog::kList);
    for (int row = 0; row < 100; ++row)
        dialog.AddListRow(CountingDialog::kList, L"a", L"b", L"c", L"d", nullptr);
    ListView_EnsureVisible(list, 80, FALSE);
    int top = ListView_GetTopIndex(list);
    ASSERT_GT(top, 0);
    dialog.FitListColumns(kFourColumns, list);
    EXPECT_EQ(ListView_GetTopIndex(list), top) << "a resize does not scroll the user's list";
    EXPECT_EQ(GetWindowLongW(list, GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_TRUE(IsWindowVisible(list));
}
