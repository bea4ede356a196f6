#include "crm/views/AccountListWindow.h"

#include "crm/business/BusinessOptions.h"
#include "crm/main/MainWindow.h"
#include "crm/records/RecordDeletes.h"
#include "crm/records/RecordFields.h"
#include "crm/reports/ReportCommands.h"
#include "crm/views/ViewParts.h"
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecordIterator.h"
#include "quarn/ui/MessageBoxes.h"

#include <commctrl.h>

#include <string>
#include <vector>

const LListColumn kAccountListColumns[] = {
    {L"Account Name", 26, LVCFMT_LEFT, true},
    {L"", 0, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

namespace {

constexpr int kOwnerTypeAccount = 1;

struct RelatedListSection {
    int listId;
    const wchar_t* section;
};

const RelatedListSection kRelatedSections[] = {
    {kAccountContactsList, L"Account Contacts List"},
    {kAccountNotesList, L"Account Notes List"},
    {kAccountTodosList, L"Account To-Do List"},
    {kAccountEventsList, L"Account Event List"},
};

} // namespace

AccountListWindow::AccountListWindow(BusinessOptions* options)
    : EntityListWindow(options), m_panel(this, options), m_todosSorter(0), m_eventsSorter(0) {
    AddListSorterColumn(m_todosSorter, 4);
    AddListSorterColumn(m_eventsSorter, 8);
}

AccountListWindow::~AccountListWindow() = default;

LListSorter* AccountListWindow::RelatedSorter(RelatedListKind kind) {
    switch (kind) {
    case kRelatedNotesList:
        return &m_notesSorter;
    case kRelatedTodosList:
        return &m_todosSorter;
    case kRelatedEventsList:
        return &m_eventsSorter;
    case kRelatedContactsList:
        return &m_contactsSorter;
    }
    return nullptr;
}

void AccountListWindow::OnInitDialog() {
    EntityListWindow::OnInitDialog();
    m_background.SetSolidColor(kListWindowBackground);
    m_background.Attach(this);
    SetRelatedListIds(kAccountNotesList, kAccountTodosList, kAccountEventsList,
                      kAccountContactsList);
    SetupRecordList(kAccountListId, kAccountListColumns, kAccountListSection, &m_listSorter, true);
    ForwardListSelectionAsCommand(kAccountListId, kCmdAccountSelectionChanged);
    ForwardRightClickAsCommand(kAccountListId, kCmdAccountListMenu);

    CreateTabControl(kAccountTabsId);
    static const wchar_t* const kTabs[] = {L"Contacts", L"Notes", L"To-Do", L"Event", nullptr};
    AddTabs(kTabs, kAccountTabsId);
    SetDlgItemFont(m_window, kAccountTabsId, WindowFont());
    ForwardNotifyAsCommand(kAccountTabsId, TCN_SELCHANGE, kCmdAccountTabChanged);
    ViewParts().relatedLists->CreateRelatedLists(*this, kOwnerTypeAccount);

    m_panel.Create(m_window);
}

void AccountListWindow::OnDestroy() {
    SaveListColumnWidths(kAccountListId, kAccountListSection);
    for (const RelatedListSection& related : kRelatedSections)
        if (Item(related.listId))
            SaveListColumnWidths(related.listId, related.section);
    if (m_panel.Handle() && IsWindow(m_panel.Handle()))
        DestroyWindow(m_panel.Handle());
    EntityListWindow::OnDestroy();
}

void AccountListWindow::Layout(int x, int y, int width, int height) {
    const int listWidth = DluToPixelsX(116);
    MoveControl(kAccountListId, x, y, listWidth, height);
    const int right = x + listWidth;
    const int rightWidth = width - listWidth > 0 ? width - listWidth : 0;
    const int panelWanted = DluToPixelsY(15 * 10 + 28 * 2) + 60;
    const int relatedWanted = DluToPixelsY(18 * 2 + 9 * 10) + 36;
    int panelHeight = panelWanted;
    int relatedHeight = height - panelWanted;
    if (height < panelWanted + relatedWanted) {
        relatedHeight = height < relatedWanted ? height : relatedWanted;
        panelHeight = height - relatedHeight;
    }
    m_panel.Move(right, y, rightWidth, panelHeight);

    int top = y + panelHeight;
    const int tabHeight = DluToPixelsY(10) + 8;
    MoveControl(kAccountTabsId, right, top, rightWidth, tabHeight);
    const int buttonHeight = DluToPixelsY(10) + 5;
    const int buttonTop = y + height - DluToPixelsY(2) - buttonHeight;
    int listsTop = top + tabHeight;
    int listsHeight = buttonTop - 4 - listsTop;
    if (listsHeight < 0)
        listsHeight = 0;
    for (const RelatedListSection& related : kRelatedSections)
        MoveControl(related.listId, right, listsTop, rightWidth, listsHeight);
    const int buttonX = right + DluToPixelsX(7);
    MoveControl(kRelatedAddButton, buttonX, buttonTop, 55, buttonHeight);
    MoveControl(kRelatedEditButton, buttonX + 60, buttonTop, 55, buttonHeight);
    MoveControl(kRelatedDeleteButton, buttonX + 120, buttonTop, 55, buttonHeight);
}

void AccountListWindow::UpdateControls() {
    UpdateRecordCommands();
    int selected = GetSelectedListCount(kAccountListId);
    bool single = selected < 2;
    m_panel.UpdatePanelControls(single);
    EnableControl(kAccountTabsId, single);
    for (const RelatedListSection& related : kRelatedSections)
        EnableControl(related.listId, single);
    EnableControl(kRelatedAddButton, selected == 1);
    ViewParts().relatedLists->UpdateRelatedButtons(*this);
}

void AccountListWindow::OnCommand(WPARAM wParam, UINT notification) {
    int id = LOWORD(wParam);
    switch (id) {
    case kCmdEntityNew:
        NewAccount();
        return;
    case kCmdEntityDelete:
        DeleteSelectedAccounts();
        return;
    case kCmdEntityImportCsv:
        ImportCsv();
        return;
    case kCmdEntityExportCsv:
        ExportCsv();
        return;
    case kCmdAccountTabChanged:
        ViewParts().relatedLists->OnRelatedTabChanged(*this);
        return;
    case kCmdAccountListMenu:
        ShowRecordContextMenu(L"account", kCmdAccountDetailFirst);
        return;
    case kCmdAccountSelectionChanged:
        RestartSelectionTimer();
        return;
    case kCmdAccountNotesMenu:
    case kCmdAccountOpenAttachment:
    case kCmdAccountSelectAttachment:
    case kCmdRelatedAdd:
    case kCmdRelatedDelete:
    case kCmdRelatedEdit:
    case kCmdRelatedSelectionChanged:
        ViewParts().relatedLists->OnRelatedCommand(*this, id, ShownId(), kOwnerTypeAccount);
        return;
    default:
        if (!RunReportCommand(UINT(id)))
            EntityListWindow::OnCommand(wParam, notification);
        return;
    }
}

bool AccountListWindow::RunReportCommand(UINT command) {
    WindowListRows rows(*this, kAccountListId);
    ReportViewContext context = {m_window, Options(), &rows, 1};
    return HandleReportCommand(kAccountView, command, context);
}

void AccountListWindow::FillList() {
    HWND list = Item(kAccountListId);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ClearList(kAccountListId);
    wchar_t folder[kRecordIdSize];
    Options()->TableFolder(folder, kAccountsTable);
    const wchar_t* filter = FilterText();
    const wchar_t* shown = ShownId();
    wchar_t name[kRecordIdSize], lower[kRecordIdSize];
    int shownRow = -1;
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        it.current.GetString(name, kAccountName, L"");
        if (filter[0]) {
            CopyStringW(name, lower, kRecordIdSize);
            CharLowerW(lower);
            if (!wcsstr(lower, filter))
                continue;
        }
        int row = AddListRow(kAccountListId, name, it.current.Id(), nullptr);
        if (shown[0] && wcscmp(it.current.Id(), shown) == 0)
            shownRow = row;
    }
    if (shownRow >= 0)
        ListView_SetItemState(list, shownRow, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    SortListViewByColumn(&m_listSorter);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    m_panel.RefillSalespeople();
    UpdateControls();
}

void AccountListWindow::ClearDetail() {
    m_panel.RefillSalespeople();
    m_panel.RefillPrimaryContacts();
    m_panel.ClearControls();
    for (const RelatedListSection& related : kRelatedSections)
        if (Item(related.listId))
            ClearList(related.listId);
    SetPending(false);
}

bool AccountListWindow::SavePending() {
    if (!IsPending())
        return true;
    if (!m_panel.SaveAll())
        return false;
    SetPending(false);
    UpdateControls();
    return true;
}

void AccountListWindow::ShowMenu() {
    if (Main())
        Main()->CommandBar().SelectGroup(kAccountCommandGroup);
}

void AccountListWindow::ExportCsv() {
    ViewParts().csv->ExportCsv(0, *this);
}

void AccountListWindow::ImportCsv() {
    ViewParts().csv->ImportCsv(0, *this);
}

void AccountListWindow::LoadRecord(const wchar_t* id) {
    wchar_t folder[kRecordIdSize];
    Options()->TableFolder(folder, kAccountsTable);
    if (!LRecord::Exists(folder, id))
        return;
    LRecord account;
    if (!account.Open(id, folder)) {
        // Held too long by another program: the shown account stays, and so does its row.
        SelectListRow(kAccountListId, FindRowById(kAccountListId, ShownId()));
        ShowBalloonTip(kAccountListId,
                       L"The record could not be opened because it is in use. Please try again.",
                       TTI_WARNING, nullptr);
        return;
    }
    ClearDetail();
    m_panel.LoadAccount(account);
    account.Close();
    ViewParts().relatedLists->FillRelatedLists(*this, id, kOwnerTypeAccount);
    SetPending(false);
}

void AccountListWindow::NewAccount() {
    if (!SavePending())
        return;
    ClearDetail();
    TabCtrl_SetCurSel(Item(kAccountTabsId), 0);
    ViewParts().relatedLists->OnRelatedTabChanged(*this);
    SelectListRow(kAccountListId, -1);
    SetFocus(m_panel.Item(kAccountNameEdit));
    UpdateControls();
}

void AccountListWindow::DeleteSelectedAccounts() {
    FocusControl(kAccountListId);
    HWND list = Item(kAccountListId);
    if (ListView_GetSelectedCount(list) == 0)
        return;
    if (!ConfirmDelete(L"Delete", L"Cancel"))
        return;
    std::vector<std::wstring> ids;
    wchar_t id[kRecordIdSize];
    for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(list, row, LVNI_SELECTED)) {
        ReadRowId(kAccountListId, row, id);
        ids.push_back(id);
    }
    int failed = 0;
    for (const std::wstring& account : ids)
        if (!DeleteAccount(*Options(), account.c_str()))
            ++failed;
    ClearDetail();
    FillList();
    SetPending(false);
    UpdateControls();
    if (failed > 0) {
        wchar_t text[200];
        FormatStringW(text, 200, kAccountDeleteErrorFormat, failed);
        ShowErrorMessageBox(m_window, text, L"Delete");
    }
}

bool AccountListWindow::SelectByName(const wchar_t* name) {
    int count = GetListItemCount(kAccountListId);
    wchar_t text[kRecordIdSize];
    for (int row = 0; row < count; ++row) {
        GetListItemText(kAccountListId, row, 0, text);
        if (wcscmp(text, name) != 0)
            continue;
        EnsureListRowVisible(kAccountListId, row);
        FocusControl(kAccountListId);
        SelectListRow(kAccountListId, row);
        return true;
    }
    return false;
}

void AccountListWindow::UpdateListRow(bool added, const wchar_t* id, const wchar_t* name) {
    if (added) {
        int row = AddListRow(kAccountListId, name, id, nullptr);
        SelectListRow(kAccountListId, row);
        EnsureListRowVisible(kAccountListId, row);
    } else {
        int row = FindRowById(kAccountListId, id);
        if (row >= 0)
            SetListItemText(kAccountListId, row, 0, name);
    }
    UpdateControls();
}
