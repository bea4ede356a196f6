// A view's list read as report rows: the cells whole, the first selected row.

#include "crm/reports/ReportSource.h"
#include "quarn/ui/DialogTemplate.h"
#include "quarn/ui/LWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ListDialog : public LWindow {
public:
    static constexpr int kList = 3040;
    void OnInitDialog() override {
        CreateChildControl(kList, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0);
        const LListColumn columns[] = {{L"Account Name", 26, LVCFMT_LEFT, true},
                                       {L"", 0, LVCFMT_LEFT, false},
                                       {nullptr, 0, 0, false}};
        SetupListColumns(columns, kList);
    }
};

HWND CreateListDialog(ListDialog& dialog) {
    HGLOBAL block = nullptr;
    if (!BuildDialogTemplate(WS_POPUP | WS_CAPTION, &block, 300, 200, L"Accounts", 0))
        return nullptr;
    auto* dialogTemplate = static_cast<DLGTEMPLATE*>(GlobalLock(block));
    HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate, nullptr,
                                             LWindow::DialogProc, LPARAM(&dialog));
    GlobalUnlock(block);
    GlobalFree(block);
    return window;
}

} // namespace

TEST(WindowListRows, ReadsWholeCellsInListOrderAndTheFirstSelection) {
    ListDialog dialog;
    HWND window = CreateListDialog(dialog);
    ASSERT_NE(window, nullptr);
    std::wstring longName(1000, L'n');
    dialog.AddListRow(ListDialog::kList, L"Globex", L"2", nullptr);
    dialog.AddListRow(ListDialog::kList, longName.c_str(), L"1", nullptr);
    WindowListRows rows(dialog, ListDialog::kList);
    EXPECT_EQ(rows.RowCount(), 2);
    LString text;
    rows.CellText(0, 1, text);
    EXPECT_STREQ(text.Text(), L"2");
    rows.CellText(1, 0, text);
    EXPECT_EQ(std::wstring(text.Text()), longName);
    rows.CellText(5, 0, text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(rows.FirstSelectedRow(), -1);
    dialog.SelectListRow(ListDialog::kList, 1);
    EXPECT_EQ(rows.FirstSelectedRow(), 1);
    DestroyWindow(window);
}
