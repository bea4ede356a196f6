// Rows gathered in memory, sorted there and shown in one pass.

#include "quarn/ui/lists/LListRows.h"
#include "quarn/ui/lists/LListSorter.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A bare two-column report list in a hidden top-level window.
struct BareList {
    BareList() {
        host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 300,
                               200, host, nullptr, GetModuleHandleW(nullptr), nullptr);
        for (int column = 0; column < 2; ++column) {
            LVCOLUMNW info = {};
            info.mask = LVCF_WIDTH | LVCF_SUBITEM;
            info.cx = 100;
            info.iSubItem = column;
            ListView_InsertColumn(list, column, &info);
        }
    }
    ~BareList() { DestroyWindow(host); }
    std::vector<std::wstring> Column(int column) const {
        std::vector<std::wstring> texts;
        wchar_t text[260];
        for (int row = 0; row < ListView_GetItemCount(list); ++row) {
            text[0] = 0;
            ListView_GetItemText(list, row, column, text, 260);
            texts.push_back(text);
        }
        return texts;
    }
    std::vector<LPARAM> ItemData() const {
        std::vector<LPARAM> data;
        for (int row = 0; row < ListView_GetItemCount(list); ++row) {
            LVITEMW item = {};
            item.mask = LVIF_PARAM;
            item.iItem = row;
            ListView_GetItem(list, &item);
            data.push_back(item.lParam);
        }
        return data;
    }
    HWND host;
    HWND list;
};

} // namespace

TEST(ListRows, SortedRowsReplaceTheListWithTheShownRowFound) {
    BareList bare;
    LListRows old(2);
    old.Add({L"old", L"9"});
    old.Fill(bare.list);

    LListRows rows(2);
    int shown = rows.Add({L"Item 10", L"1"});
    rows.Add({L"item 9", L"2"});
    rows.Add({L"Birch"}); // a missing cell is empty
    rows.Add({nullptr, L"4"});
    LListSorter sorter;
    rows.Sort(sorter);
    EXPECT_EQ(rows.Fill(bare.list, shown), 3);
    EXPECT_EQ(bare.Column(0), std::vector<std::wstring>({L"", L"Birch", L"item 9", L"Item 10"}));
    EXPECT_EQ(bare.Column(1), std::vector<std::wstring>({L"4", L"", L"2", L"1"}));
    EXPECT_EQ(bare.ItemData(), std::vector<LPARAM>({0, 1, 2, 3}));
    EXPECT_EQ(rows.Fill(bare.list, 99), -1);
    EXPECT_EQ(ListView_GetItemCount(bare.list), 4);
}

TEST(ListRows, EqualTextsKeepTheirOrderInEitherDirection) {
    struct Case {
        bool ascending;
        std::vector<std::wstring> ids;
    };
    const Case cases[] = {{true, {L"1", L"3", L"2"}}, {false, {L"2", L"1", L"3"}}};
    for (const Case& c : cases) {
        BareList bare;
        LListRows rows(2);
        rows.Add({L"same", L"1"});
        rows.Add({L"zebra", L"2"});
        rows.Add({L"Same", L"3"});
        LListSorter sorter;
        sorter.SetSortColumn(0, c.ascending);
        rows.Sort(sorter);
        rows.Fill(bare.list);
        EXPECT_EQ(bare.Column(1), c.ids) << c.ascending;
    }
}
