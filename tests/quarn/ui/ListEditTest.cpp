// Sorting a list by its headers and editing its cells in place.

#include "TestDialogs.h"
#include "support/ShuffledNames.h"
#include "support/WindowTestSupport.h"

#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/lists/LListEditHandler.h"
#include "quarn/ui/lists/LListSorter.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <string>
#include <vector>

namespace {

const LListColumn kColumns[] = {{L"Name", 14, LVCFMT_LEFT, true},
                                {L"Item", 10, LVCFMT_LEFT, false},
                                {L"Colour", 10, LVCFMT_LEFT, false},
                                {nullptr, 0, 0, false}};

// A dialog with a three-column list of the rows given.
struct ListHost {
    explicit ListHost(bool gridLines,
                      std::vector<std::vector<const wchar_t*>> rows = {
                          {L"Acme", L"Item 10", L"Red"}, {L"Birch", L"Item 9", L"Green"}}) {
        dialog.onInit = [=](CountingDialog* d) {
            d->CreateChildControl(CountingDialog::kList, WC_LISTVIEWW, L"",
                                  WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT |
                                      LVS_SHOWSELALWAYS,
                                  WS_EX_CLIENTEDGE);
            d->MoveControl(CountingDialog::kList, 10, 44, 400, 200);
        };
        window = CreateModelessTestDialog(&dialog);
        SetWindowPos(window, HWND_TOP, 60, 60, 0, 0, SWP_NOSIZE);
        SetForegroundWindow(window);
        list = dialog.Item(CountingDialog::kList);
        dialog.SetupListColumns(kColumns, CountingDialog::kList);
        if (gridLines)
            ListView_SetExtendedListViewStyle(list, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        // Drawn after each insert, a thousand rows take a minute under Wine.
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        for (auto& row : rows)
            dialog.AddListRow(CountingDialog::kList, row[0], row[1], row[2], nullptr);
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    }
    std::wstring Cell(int row, int column) {
        wchar_t text[260];
        dialog.GetListItemText(CountingDialog::kList, row, column, text);
        return text;
    }
    std::vector<std::wstring> Column(int column) {
        std::vector<std::wstring> texts;
        for (int row = 0; row < ListView_GetItemCount(list); ++row)
            texts.push_back(Cell(row, column));
        return texts;
    }
    int Rows() { return ListView_GetItemCount(list); }

    CountingDialog dialog;
    HWND window;
    HWND list;
};

// A click on the header item as the mouse makes it: the header tells the list, the list tells
// the dialog (LVN_COLUMNCLICK).
void ClickHeader(HWND list, int column) {
    HWND header = ListView_GetHeader(list);
    RECT rect;
    Header_GetItemRect(header, column, &rect);
    LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(header, WM_LBUTTONUP, 0, point);
}

int HeaderFormat(HWND list, int column) {
    HDITEMW item = {};
    item.mask = HDI_FORMAT;
    Header_GetItem(ListView_GetHeader(list), column, &item);
    return item.fmt;
}

class CountingSorter : public LListSorter {
public:
    void OnSorted() override { ++sorted; }
    int sorted = 0;
};

} // namespace

TEST(ListSorting, HeaderClicksGoAscendingDescendingAscendingWithTheArrowShown) {
    ListHost host(false, {{L"a", L"Item 10", L""},
                          {L"b", L"Item 9", L""},
                          {L"c", L"item 2", L""},
                          {L"d", L"Item 1", L""}});
    CountingSorter sorter;
    host.dialog.AttachListSorter(&sorter, CountingDialog::kList);
    const int up = UsesCommonControls6() ? HDF_SORTUP : HDF_BITMAP;
    const int down = UsesCommonControls6() ? HDF_SORTDOWN : HDF_BITMAP;

    ClickHeader(host.list, 1);
    EXPECT_EQ(host.Column(1),
              std::vector<std::wstring>({L"Item 1", L"item 2", L"Item 9", L"Item 10"}));
    EXPECT_TRUE(sorter.IsAscending());
    EXPECT_TRUE(HeaderFormat(host.list, 1) & up);
    EXPECT_FALSE(HeaderFormat(host.list, 0) & (HDF_SORTUP | HDF_SORTDOWN | HDF_BITMAP));

    ClickHeader(host.list, 1);
    EXPECT_EQ(host.Column(1),
              std::vector<std::wstring>({L"Item 10", L"Item 9", L"item 2", L"Item 1"}));
    EXPECT_TRUE(HeaderFormat(host.list, 1) & down);

    ClickHeader(host.list, 1);
    EXPECT_EQ(host.Column(1),
              std::vector<std::wstring>({L"Item 1", L"item 2", L"Item 9", L"Item 10"}));
    EXPECT_TRUE(HeaderFormat(host.list, 1) & up);
    EXPECT_EQ(sorter.sorted, 3);
    // The rows kept their other cells.
    EXPECT_EQ(host.Column(0), std::vector<std::wstring>({L"d", L"c", L"b", L"a"}));
}

TEST(ListSorting, AnotherColumnKeepsTheDirectionAndMovesTheArrow) {
    ListHost host(false);
    CountingSorter sorter;
    host.dialog.AttachListSorter(&sorter, CountingDialog::kList);
    ClickHeader(host.list, 0); // the current column: descending
    EXPECT_FALSE(sorter.IsAscending());
    EXPECT_EQ(host.Column(0), std::vector<std::wstring>({L"Birch", L"Acme"}));
    ClickHeader(host.list, 2);
    EXPECT_EQ(sorter.SortColumn(), 2);
    EXPECT_FALSE(sorter.IsAscending());
    EXPECT_EQ(host.Column(2), std::vector<std::wstring>({L"Red", L"Green"}));
    EXPECT_FALSE(HeaderFormat(host.list, 0) & (HDF_SORTUP | HDF_SORTDOWN));
}

namespace {

// The neighbouring texts that the sorter's comparison puts the wrong way round.
std::vector<std::wstring> PairsOutOfOrder(LListSorter& sorter,
                                          const std::vector<std::wstring>& texts) {
    std::vector<std::wstring> wrong;
    for (size_t i = 1; i < texts.size(); ++i)
        if (sorter.Compare(texts[i - 1].c_str(), texts[i].c_str()) > 0)
            wrong.push_back(texts[i - 1] + L" | " + texts[i]);
    return wrong;
}

} // namespace

// Under Wine, LVM_SORTITEMSEX left about a third of the neighbours of a 1,000-row list out of
// order (from about 20 rows on).
TEST(ListSorting, AThousandShuffledRowsFollowTheComparisonEachWayAndKeepTheirCells) {
    std::vector<std::wstring> names = ShuffledNames(1000, 11);
    std::vector<std::wstring> numbers;
    for (size_t i = 0; i < names.size(); ++i)
        numbers.push_back(std::to_wstring(i));
    std::vector<std::vector<const wchar_t*>> rows;
    for (size_t i = 0; i < names.size(); ++i)
        rows.push_back({names[i].c_str(), numbers[i].c_str(), L""});
    ListHost host(false, rows);
    CountingSorter sorter;
    host.dialog.AttachListSorter(&sorter, CountingDialog::kList);
    auto expectRowsWhole = [&] {
        ASSERT_EQ(host.Rows(), 1000);
        for (int row = 0; row < host.Rows(); ++row)
            ASSERT_EQ(host.Cell(row, 0), names[size_t(std::stoi(host.Cell(row, 1)))]) << row;
    };

    SortListViewByColumn(&sorter);
    EXPECT_EQ(PairsOutOfOrder(sorter, host.Column(0)), std::vector<std::wstring>());
    expectRowsWhole();

    ClickHeader(host.list, 0);
    ASSERT_FALSE(sorter.IsAscending());
    EXPECT_EQ(PairsOutOfOrder(sorter, host.Column(0)), std::vector<std::wstring>());
    expectRowsWhole();

    // Natural order of the numbers, still descending.
    ClickHeader(host.list, 1);
    std::vector<std::wstring> descending(numbers.rbegin(), numbers.rend());
    EXPECT_EQ(host.Column(1), descending);
    expectRowsWhole();
    EXPECT_EQ(sorter.sorted, 3);
}

TEST(ListSorting, TheDefaultOrderIsTheNaturalOrderOfTheWholeTextsEachWay) {
    const wchar_t* const pairs[][2] = {
        {L"Account 100 of the list", L"Account 19 of the list"},
        {L"Item 19", L"Item 120"},
        {L"Item 9", L"Item 10"},
        {L"x 007", L"x 7"},
        {L"A  9", L"A 10"},
        {L"Same text", L"Same text"},
        {L"Same", L"Same text"},
        {L"Ab", L"Ab "},
        {L"", L"a"},
        {L"Caf\u00e9 M\u00fcller", L"caf\u00e9 m\u00fcller"},
        {L"Smith & Sons 2", L"Smith & Sons 10"},
        {L"The Oak 12b", L"The Oak 12a"},
        {L"Zeta Alpha", L"Zeta alpha"},
    };
    LListSorter sorter;
    auto sign = [](int order) { return order < 0 ? -1 : order > 0 ? 1 : 0; };
    for (const auto& pair : pairs) {
        int whole = sign(StrCmpLogicalW(pair[0], pair[1]));
        sorter.SetSortColumn(0, true);
        EXPECT_EQ(sign(sorter.Compare(pair[0], pair[1])), whole) << pair[0] << " | " << pair[1];
        EXPECT_EQ(sign(sorter.Compare(pair[1], pair[0])), -whole) << pair[1] << " | " << pair[0];
        sorter.SetSortColumn(0, false);
        EXPECT_EQ(sign(sorter.Compare(pair[0], pair[1])), -whole) << pair[0] << " | " << pair[1];
    }
}

TEST(ListSorting, SelectionAndItemDataMoveWithTheirRows) {
    ListHost host(false, {{L"c", L"", L""}, {L"a", L"", L""}, {L"b", L"", L""}});
    // Item data need not be unique: a row appended after a delete repeats an index.
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = 2;
    item.lParam = 0;
    ListView_SetItem(host.list, &item);
    ListView_SetItemState(host.list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    CountingSorter sorter;
    host.dialog.AttachListSorter(&sorter, CountingDialog::kList);
    SortListViewByColumn(&sorter);
    ASSERT_EQ(host.Column(0), std::vector<std::wstring>({L"a", L"b", L"c"}));
    EXPECT_EQ(ListView_GetNextItem(host.list, -1, LVNI_SELECTED), 2);
    EXPECT_EQ(ListView_GetNextItem(host.list, -1, LVNI_FOCUSED), 2);
    std::vector<LPARAM> data;
    for (int row = 0; row < 3; ++row) {
        item.iItem = row;
        ListView_GetItem(host.list, &item);
        data.push_back(item.lParam);
    }
    EXPECT_EQ(data, std::vector<LPARAM>({1, 0, 0}));
}

namespace {

// Records the calls of the cell editor and answers as told.
class RecordingHandler : public LListEditHandler {
public:
    void OnRowAppended(int row) override { appended.push_back(row); }
    void FillCombo(int, int, int) override {
        HWND editor = Editor();
        for (const wchar_t* text : {L"Red", L"Green", L"Blue"}) {
            if (EditorKind() == kCellExtendedCombo) {
                COMBOBOXEXITEMW item = {};
                item.mask = CBEIF_TEXT;
                item.iItem = -1;
                item.pszText = const_cast<wchar_t*>(text);
                SendMessageW(editor, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            } else {
                SendMessageW(editor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            }
        }
    }
    void OnComboSelect(int, int, int, int index, const wchar_t* text) override {
        selections.push_back(text);
        selectedIndex = index;
        shownWhenReported = TextOf(EditorKind() == kCellExtendedCombo
                                       ? HWND(SendMessageW(Editor(), CBEM_GETEDITCONTROL, 0, 0))
                                       : Editor());
    }
    bool AcceptComboEdit(int, int, int, const wchar_t* text, UINT_PTR reason) override {
        comboAccepts.push_back(text);
        reasons.push_back(reason);
        return accept;
    }
    void OnEditCancel(int, int, int) override { ++cancels; }
    bool CommitEditText(int, int row, int column, const wchar_t* text) override {
        commits.push_back(text);
        lastRow = row;
        lastColumn = column;
        return true;
    }
    bool AcceptEditText(int, int, int, const wchar_t* text, UINT_PTR reason) override {
        editAccepts.push_back(text);
        reasons.push_back(reason);
        return accept;
    }

    bool accept = true;
    std::vector<int> appended;
    std::vector<std::wstring> selections;
    int selectedIndex = -1;
    std::wstring shownWhenReported;
    std::vector<std::wstring> comboAccepts;
    std::vector<std::wstring> commits;
    std::vector<std::wstring> editAccepts;
    std::vector<UINT_PTR> reasons;
    int cancels = 0;
    int lastRow = -1;
    int lastColumn = -1;
};

const LListEditColumn kEditColumns[] = {
    {0, kCellEdit}, {1, kCellNotEditable}, {2, kCellEdit}, {-1, 0}};

void Key(HWND window, WPARAM key) {
    SendMessageW(window, WM_KEYDOWN, key, 1);
}

} // namespace

TEST(ListCellEditing, TabOnTheLastCellAppendsARowOnlyWithGridLines) {
    for (bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "grid lines" : "no grid lines");
        ListHost host(grid);
        RecordingHandler handler;
        handler.accept = false; // windows of tests beside this one may take the focus
        handler.Attach(&host.dialog, CountingDialog::kList, kEditColumns);
        handler.BeginEdit(host.list, 1, 2, false);
        ASSERT_NE(handler.Editor(), nullptr);
        SetWindowTextW(handler.Editor(), L"Blue");
        Key(handler.Editor(), VK_TAB);
        EXPECT_EQ(handler.commits, std::vector<std::wstring>({L"Blue"}));
        if (grid) {
            EXPECT_EQ(host.Rows(), 3);
            EXPECT_EQ(handler.appended, std::vector<int>({2}));
            ASSERT_NE(handler.Editor(), nullptr);
            EXPECT_EQ(handler.EditRow(), 2);
            EXPECT_EQ(handler.EditColumn(), 0);
        } else {
            EXPECT_EQ(host.Rows(), 2);
            EXPECT_TRUE(handler.appended.empty());
            EXPECT_EQ(handler.EditRow(), 1);
        }
    }
}

TEST(ListCellEditing, TabSkipsColumnsThatAreNotEditableAndShiftTabGoesBack) {
    ListHost host(false);
    RecordingHandler handler;
    handler.accept = false;
    handler.Attach(&host.dialog, CountingDialog::kList, kEditColumns);
    handler.BeginEdit(host.list, 0, 0, false);
    Key(handler.Editor(), VK_TAB);
    EXPECT_EQ(handler.EditColumn(), 2); // column 1 is not editable
    EXPECT_EQ(handler.EditRow(), 0);
    Key(handler.Editor(), VK_TAB);
    EXPECT_EQ(handler.EditRow(), 1);
    EXPECT_EQ(handler.EditColumn(), 0);

    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    Key(handler.Editor(), VK_TAB);
    EXPECT_EQ(handler.EditRow(), 0);
    EXPECT_EQ(handler.EditColumn(), 2);
    handler.BeginEdit(host.list, 0, 0, false);
    Key(handler.Editor(), VK_TAB); // before the first cell of the first row: nothing
    EXPECT_EQ(handler.EditRow(), 0);
    EXPECT_EQ(handler.EditColumn(), 0);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

TEST(ListCellEditing, EscapeNeverCommitsAlsoWhenTheClosingEditorLosesTheFocus) {
    ListHost host(false);
    RecordingHandler handler;
    handler.accept = false;
    handler.Attach(&host.dialog, CountingDialog::kList, kEditColumns);
    handler.BeginEdit(host.list, 0, 0, true);
    HWND editor = handler.Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(TextOf(editor), L"Acme");
    SetFocus(editor);
    SetWindowTextW(editor, L"Acme Tools");
    size_t asked = handler.editAccepts.size();
    Key(editor, VK_ESCAPE);
    PumpFor(100);
    EXPECT_EQ(handler.cancels, 1);
    EXPECT_TRUE(handler.commits.empty());
    EXPECT_EQ(handler.editAccepts.size(), asked);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(handler.Editor(), nullptr);
}

TEST(ListCellEditing, RefusedEditTextKeepsTheEditorWhenTheFocusMovesAway) {
    ListHost host(false);
    RecordingHandler handler;
    handler.accept = false;
    handler.Attach(&host.dialog, CountingDialog::kList, kEditColumns);
    handler.BeginEdit(host.list, 1, 2, true);
    HWND editor = handler.Editor();
    SetFocus(editor);
    HWND other = host.dialog.Item(CountingDialog::kEdit);
    SetFocus(other);
    ASSERT_EQ(handler.editAccepts, std::vector<std::wstring>({L"Green"}));
    EXPECT_EQ(handler.reasons.at(0), reinterpret_cast<UINT_PTR>(other));
    EXPECT_TRUE(IsWindow(editor));
    EXPECT_EQ(handler.Editor(), editor);

    handler.accept = true;
    SetFocus(editor);
    SetFocus(other);
    EXPECT_FALSE(IsWindow(editor));
}

TEST(ListCellEditing, TabRespectsARefusedComboValueInBothComboKinds) {
    for (int kind : {int(kCellDropDownList), int(kCellExtendedCombo)}) {
        SCOPED_TRACE(kind);
        const LListEditColumn columns[] = {
            {0, kCellNotEditable}, {1, kCellNotEditable}, {2, kind}, {-1, 0}};
        ListHost host(true);
        RecordingHandler handler;
        handler.accept = false;
        handler.Attach(&host.dialog, CountingDialog::kList, columns);
        handler.BeginEdit(host.list, 0, 2, false);
        HWND editor = handler.Editor();
        ASSERT_NE(editor, nullptr);
        HWND keys = kind == kCellExtendedCombo
                        ? HWND(SendMessageW(editor, CBEM_GETEDITCONTROL, 0, 0))
                        : editor;
        EXPECT_EQ(TextOf(keys), L"Red");
        Key(keys, VK_TAB);
        ASSERT_EQ(handler.comboAccepts.size(), 1u);
        EXPECT_EQ(handler.reasons.at(0), kCommitByTab);
        EXPECT_EQ(handler.Editor(), editor);
        EXPECT_TRUE(IsWindow(editor));
        EXPECT_EQ(handler.EditRow(), 0);

        handler.accept = true;
        Key(keys, VK_TAB);
        EXPECT_EQ(handler.comboAccepts.size(), 2u);
        EXPECT_FALSE(IsWindow(editor));
        EXPECT_EQ(handler.EditRow(), 1);
        EXPECT_EQ(handler.EditColumn(), 2);
    }
}

TEST(ListCellEditing, PickingAComboItemReportsItOnceWithThePickedTextShown) {
    const LListEditColumn columns[] = {{0, kCellDropDownList}, {-1, 0}};
    ListHost host(false);
    RecordingHandler handler;
    handler.accept = false;
    handler.Attach(&host.dialog, CountingDialog::kList, columns);
    handler.BeginEdit(host.list, 0, 0, true);
    HWND editor = handler.Editor();
    SendMessageW(editor, CB_SETCURSEL, 2, 0);
    // What the combo sends its parent when the user picks an item.
    SendMessageW(host.list, WM_COMMAND, MAKEWPARAM(kCellEditorId, CBN_SELCHANGE), LPARAM(editor));
    EXPECT_TRUE(handler.selections.empty()); // reported after the editor shows the text
    PumpFor(100);
    EXPECT_EQ(handler.selections, std::vector<std::wstring>({L"Blue"}));
    EXPECT_EQ(handler.selectedIndex, 2);
    EXPECT_EQ(handler.shownWhenReported, L"Blue");
}

TEST(ListCellEditing, ClickBelowTheRowsAppendsARowOnlyInAGridList) {
    for (bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "grid lines" : "no grid lines");
        ListHost host(grid);
        RecordingHandler handler;
        handler.Attach(&host.dialog, CountingDialog::kList, kEditColumns);
        RECT last;
        ListView_GetItemRect(host.list, 1, &last, LVIR_BOUNDS);
        NMITEMACTIVATE click = {};
        click.hdr = {host.list, UINT_PTR(CountingDialog::kList), UINT(NM_CLICK)};
        click.iItem = -1;
        click.ptAction = {20, last.bottom + 40};
        SendMessageW(host.window, WM_NOTIFY, CountingDialog::kList, LPARAM(&click));
        if (grid) {
            EXPECT_EQ(host.Rows(), 3);
            EXPECT_EQ(handler.appended, std::vector<int>({2}));
            EXPECT_NE(handler.Editor(), nullptr);
            EXPECT_EQ(handler.EditRow(), 2);
            EXPECT_EQ(handler.EditColumn(), 0);
        } else {
            EXPECT_EQ(host.Rows(), 2);
            EXPECT_EQ(handler.Editor(), nullptr);
        }
    }
}

TEST(ListCellEditing, ScreenshotOfAListInCellEditing) {
    ListHost host(true, {{L"Acme Tools", L"Item 1", L"Red"},
                         {L"Birch & Co", L"Item 2", L"Green"},
                         {L"Cobalt Ltd", L"Item 3", L"Blue"}});
    SetWindowTextW(host.window, L"Cell editing");
    const LListEditColumn columns[] = {
        {0, kCellEdit}, {1, kCellNotEditable}, {2, kCellDropDownList}, {-1, 0}};
    RecordingHandler handler;
    handler.Attach(&host.dialog, CountingDialog::kList, columns);
    handler.BeginEdit(host.list, 1, 2, true);
    SendMessageW(handler.Editor(), CB_SHOWDROPDOWN, TRUE, 0);
    PumpFor(400);
    EXPECT_TRUE(SaveWindowScreenshot(host.window, "list-cell-editing"));
}
