#include "crm/options/WebAccountsPage.h"

#include "crm/options/UserAccountDialog.h"
#include "crm/web/WebAccounts.h"
#include "quarn/files/LPaths.h"
#include "quarn/store/LRecord.h"
#include "quarn/store/LRecordIterator.h"
#include "quarn/ui/MessageBoxes.h"

#include <commctrl.h>

const wchar_t kConfirmRemoveText[] = L"Are you sure you wish to delete the selected user(s) ?";
const wchar_t kConfirmRemoveCaption[] = L"Confirm Remove";

namespace {

const LListColumn kAccountColumns[] = {
    {L"Account Email", 50, LVCFMT_LEFT, false},
    {L"Account Name", 50, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

// The state image of a check-box row: 1 cleared, 2 checked, 0 none yet.
int CheckImage(UINT state) {
    return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12);
}

} // namespace

void WebAccountsPage::OnInitDialog() {
    HWND list = Item(kWebAccountListId);
    ListView_SetExtendedListViewStyleEx(list, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    SetupListColumns(kAccountColumns, kWebAccountListId);
    AttachListSorter(&m_sorter, kWebAccountListId);
    LWindow::OnListItemChanged(kWebAccountListId, this);
    ForwardNotifyAsCommand(kWebAccountListId, NM_DBLCLK, kEditWebAccountId);
    Fill();
}

void WebAccountsPage::Fill() {
    m_filling = true;
    ClearList(kWebAccountListId);
    HWND list = Item(kWebAccountListId);
    wchar_t folder[kPathSize];
    GetWebAccountsFolder(folder);
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        wchar_t name[kPathSize];
        int row = AddListRow(kWebAccountListId, it.current.Id(),
                             it.current.GetString(name, kWebDisplayName, L""), nullptr);
        if (row >= 0)
            ListView_SetCheckState(list, row, IsWebAccountEnabled(it.current));
    }
    if (GetListItemCount(kWebAccountListId) > 0)
        SelectListRow(kWebAccountListId, 0);
    SortListViewByColumn(&m_sorter);
    m_filling = false;
    UpdateControls();
}

void WebAccountsPage::OnListItemChanged(LWindow*, NMLISTVIEW* change) {
    if (m_filling || !(change->uChanged & LVIF_STATE))
        return;
    int before = CheckImage(change->uOldState);
    int after = CheckImage(change->uNewState);
    // Only the user's click turns a box over; the first image of a new row is no change.
    if ((before == 1 && after == 2) || (before == 2 && after == 1))
        StoreEnabled(change->iItem, after == 2);
    UpdateControls();
}

void WebAccountsPage::StoreEnabled(int row, bool enabled) {
    wchar_t folder[kPathSize], id[kRecordIdSize];
    GetWebAccountsFolder(folder);
    GetListItemText(kWebAccountListId, row, 0, id);
    LRecord account;
    if (!account.Open(id, folder))
        return;
    account.SetString(kWebEnabled, enabled ? L"1" : L"0");
    account.Flush();
}

void WebAccountsPage::UpdateControls() {
    int selected = GetSelectedListCount(kWebAccountListId);
    EnableControl(kRemoveWebAccountId, selected > 0);
    EnableControl(kEditWebAccountId, selected == 1);
}

void WebAccountsPage::OnHelp() {
    OpenHelpTopic(L"accounts");
}

void WebAccountsPage::OnCommand(WPARAM wParam, UINT) {
    switch (LOWORD(wParam)) {
    case kAddWebAccountId:
        if (RunUserAccountDialog(m_window, nullptr))
            Fill();
        break;
    case kRemoveWebAccountId:
        RemoveSelected();
        break;
    case kEditWebAccountId:
        EditSelected();
        break;
    default:
        break;
    }
}

void WebAccountsPage::EditSelected() {
    if (GetSelectedListCount(kWebAccountListId) != 1)
        return;
    wchar_t id[kRecordIdSize];
    GetListItemText(kWebAccountListId, GetSelectedListRow(kWebAccountListId), 0, id);
    RunUserAccountDialog(m_window, id);
    Fill();
}

void WebAccountsPage::RemoveSelected() {
    int first = GetSelectedListRow(kWebAccountListId);
    if (first < 0 ||
        !AskYesNoWarning(L"&Yes", m_window, kConfirmRemoveText, kConfirmRemoveCaption, L"&No"))
        return;
    wchar_t folder[kPathSize], id[kRecordIdSize];
    GetWebAccountsFolder(folder);
    HWND list = Item(kWebAccountListId);
    for (int row = -1; (row = ListView_GetNextItem(list, row, LVNI_SELECTED)) >= 0;) {
        GetListItemText(kWebAccountListId, row, 0, id);
        LRecord::Delete(folder, id);
    }
    Fill();
    int count = GetListItemCount(kWebAccountListId);
    if (count > 0)
        SelectListRow(kWebAccountListId, first < count ? first : count - 1);
    UpdateControls();
}

bool WebAccountsPage::ValidateOk() {
    wchar_t folder[kPathSize], id[kRecordIdSize];
    GetWebAccountsFolder(folder);
    HWND list = Item(kWebAccountListId);
    int count = GetListItemCount(kWebAccountListId);
    for (int row = 0; row < count; ++row) {
        GetListItemText(kWebAccountListId, row, 0, id);
        LRecord account;
        if (!account.Open(id, folder))
            continue;
        account.SetString(kWebEnabled, ListView_GetCheckState(list, row) ? L"1" : L"0");
        account.Flush();
    }
    MarkSaved();
    return true;
}
