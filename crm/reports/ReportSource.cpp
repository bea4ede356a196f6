#include "crm/reports/ReportSource.h"

#include "quarn/ui/LWindow.h"

#include <commctrl.h>

#include <vector>

int WindowListRows::RowCount() const {
    return m_window.GetListItemCount(m_listId);
}

void WindowListRows::CellText(int row, int column, LString& out) const {
    out.Clear();
    HWND list = m_window.Item(m_listId);
    if (!list)
        return;
    // The list view answers with at most the buffer's room: grow until the text fits.
    for (size_t size = 260; size <= (1u << 22); size *= 4) {
        std::vector<wchar_t> buffer(size);
        LVITEMW item = {};
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = int(size);
        LRESULT n = SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&item));
        if (size_t(n) + 1 < size) {
            out.Assign(buffer.data(), size_t(n));
            return;
        }
    }
}

int WindowListRows::FirstSelectedRow() const {
    HWND list = m_window.Item(m_listId);
    return list ? int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)) : -1;
}
