#include "crm/contacts/ContactListWindow.h"

#include "crm/business/BusinessOptions.h"
#include "crm/main/MainWindow.h"
#include "crm/records/RecordDeletes.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/related/RelatedLists.h"
#include "crm/reports/ReportCommands.h"
#include "crm/views/ViewParts.h"
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecordIterator.h"

#include <commctrl.h>

#include <string>
#include <vector>

const LListColumn kContactListColumns[] = {
    {L"Contact Name", 26, LVCFMT_LEFT, true},
    {L"", 0, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

namespace {

struct RelatedListSection {
    int listId;
    const wchar_t* section;
};

const RelatedListSection kRelatedSections[] = {
    {kContactNotesList, L"Contact Notes List"},
    {kContactTodosList, L"Contact To-Do List"},
    {kContactEventsList, L"Contact Event List"},
};

constexpr int kRelatedAddButton = kCmdRelatedAdd;

} // namespace

ContactListWindow::ContactListWindow(BusinessOptions* options)
    : EntityListWindow(options), m_panel(this, options), m_todosSorter(0), m_eventsSorter(0) {
    AddListSorterColumn(m_todosSorter, 4);
    AddListSorterColumn(m_eventsSorter, 8);
}

ContactListWindow::~ContactListWindow() = default;

LListSorter* ContactListWindow::RelatedSorter(RelatedListKind kind) {
    switch (kind) {
    case kRelatedNotesList:
        return &m_notesSorter;
    case kRelatedTodosList:
        return &m_todosSorter;
    case kRelatedEventsList:
        return &m_eventsSorter;
    default:
        return nullptr;
    }
}

void ContactListWindow::OnInitDialog() {
    EntityListWindow::OnInitDialog();
    m_background.SetSolidColor(kListWindowBackground);
    m_background.Attach(this);
    SetRelatedListIds(kContactNotesList, kContactTodosList, kContactEventsList, -1);
    SetupRecordList(kContactListId, kContactListColumns, kContactListSection, &m_listSorter, true);
    ForwardListSelectionAsCommand(kContactListId, kCmdContactSelectionChanged);
    ForwardRightClickAsCommand(kContactListId, kCmdContactListMenu);

    CreateTabControl(kContactTabsId);
    static const wchar_t* const kTabs[] = {L"Notes", L"To-Do", L"Event", nullptr};
    AddTabs(kTabs, kContactTabsId);
    SetDlgItemFont(m_window, kContactTabsId, WindowFont());
    ForwardNotifyAsCommand(kContactTabsId, TCN_SELCHANGE, kCmdContactTabChanged);
    ViewParts().relatedLists->CreateRelatedLists(*this, kOwnerContact);

    m_panel.Create(m_window);
}

void ContactListWindow::OnDestroy() {
    SaveListColumnWidths(kContactListId, kContactListSection);
    for (const RelatedListSection& related : kRelatedSections)
        if (Item(related.listId))
            SaveListColumnWidths(related.listId, related.section);
    if (m_panel.Handle() && IsWindow(m_panel.Handle()))
        DestroyWindow(m_panel.Handle());
    EntityListWindow::OnDestroy();
}

void ContactListWindow::Layout(int x, int y, int width, int height) {
    const int listWidth = DluToPixelsX(116);
    MoveControl(kContactListId, x, y, listWidth, height);
    const int right = x + listWidth;
    const int rightWidth = width - listWidth > 0 ? width - listWidth : 0;
    // The split: r is one row of the grid.
    const int r = DluToPixelsY(10) + DluToPixelsY(2 * 2) + 4;
    int panelHeight = 15 * r;
    if (height < 24 * r)
        panelHeight = height - 9 * r > 0 ? height - 9 * r : 0;
    m_panel.Move(right, y, rightWidth, panelHeight);

    const int top = y + panelHeight;
    const int tabHeight = DluToPixelsY(10) + 8;
    MoveControl(kContactTabsId, right, top, rightWidth, tabHeight);
    const int buttonHeight = DluToPixelsY(10) + 5;
    const int buttonTop = y + height - DluToPixelsY(2) - buttonHeight;
    const int listsTop = top + tabHeight;
    int listsHeight = buttonTop - 4 - listsTop;
    if (listsHeight < 0)
        listsHeight = 0;
    for (const RelatedListSection& related : kRelatedSections)
        MoveControl(related.listId, right, listsTop, rightWidth, listsHeight);
    const int buttonX = right + DluToPixelsX(7);
    MoveControl(kCmdRelatedAdd, buttonX, buttonTop, 55, buttonHeight);
    MoveControl(kCmdRelatedEdit, buttonX + 60, buttonTop, 55, buttonHeight);
    MoveControl(kCmdRelatedDelete, buttonX + 120, buttonTop, 55, buttonHeight);
}

void ContactListWindow::UpdateControls() {
    UpdateRecordCommands();
    int selected = GetSelectedListCount(kContactListId);
    bool single = selected < 2;
    m_panel.UpdatePanelControls(single);
    EnableControl(kContactTabsId, single);
    for (const RelatedListSection& related : kRelatedSections)
        EnableControl(related.listId, single);
    EnableControl(kRelatedAddButton, selected == 1);
    ViewParts().relatedLists->UpdateRelatedButtons(*this);
}

void ContactListWindow::OnCommand(WPARAM wParam, UINT notification) {
    int id = LOWORD(wParam);
    switch (id) {
    case kCmdEntityNew:
        NewContact();
        return;
    case kCmdEntityDelete:
        DeleteSelectedContacts();
        return;
    case kCmdEntityImportCsv:
        ImportCsv();
        return;
    case kCmdEntityExportCsv:
        ExportCsv();
        return;
    case kCmdContactTabChanged:
        ViewParts().relatedLists->OnRelatedTabChanged(*this);
        return;
    case kCmdContactListMenu:
        ShowRecordContextMenu(L"contact", kCmdContactDetailFirst);
        return;
    case kCmdContactSelectionChanged:
        RestartSelectionTimer();
        return;
    case kCmdContactNotesMenu:
    case kCmdContactOpenAttachment:
    case kCmdContactSelectAttachment:
    case kCmdRelatedAdd:
    case kCmdRelatedDelete:
    case kCmdRelatedEdit:
    case kCmdRelatedSelectionChanged:
        ViewParts().relatedLists->OnRelatedCommand(*this, id, ShownId(), kOwnerContact);
        return;
    default:
        if (!RunReportCommand(UINT(id)))
            EntityListWindow::OnCommand(wParam, notification);
        return;
    }
}

bool ContactListWindow::RunReportCommand(UINT command) {
    WindowListRows rows(*this, kContactListId);
    ReportViewContext context = {m_window, Options(), &rows, 1};
    return HandleReportCommand(kContactView, command, context);
}

void ContactListWindow::FillList() {
    HWND list = Item(kContactListId);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ClearList(kContactListId);
    wchar_t folder[kRecordIdSize];
    Options()->TableFolder(folder, kContactsTable);
    const wchar_t* filter = FilterText();
    const wchar_t* shown = ShownId();
    wchar_t name[kRecordIdSize], lower[kRecordIdSize];
    int shownRow = -1;
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        GetContactFullName(it.current, name);
        if (filter[0]) {
            CopyStringW(name, lower, kRecordIdSize);
            CharLowerW(lower);
            if (!wcsstr(lower, filter))
                continue;
        }
        int row = AddListRow(kContactListId, name, it.current.Id(), nullptr);
        if (shown[0] && wcscmp(it.current.Id(), shown) == 0)
            shownRow = row;
    }
    if (shownRow >= 0)
        ListView_SetItemState(list, shownRow, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    SortListViewByColumn(&m_listSorter);
    // With no contact shown the first row of the sorted list is shown (through the
    // selection sync).
    if (!shown[0] && GetListItemCount(kContactListId) > 0)
        SelectListRow(kContactListId, 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    m_panel.RefillSalespeople();
    UpdateControls();
}

void ContactListWindow::ClearDetail() {
    m_panel.RefillAccounts();
    m_panel.RefillSalespeople();
    m_panel.ClearControls();
    for (const RelatedListSection& related : kRelatedSections)
        if (Item(related.listId))
            ClearList(related.listId);
    SetPending(false);
}

bool ContactListWindow::SavePending() {
    if (!IsPending())
        return true;
    if (!m_panel.SaveAll())
        return false;
    SetPending(false);
    UpdateControls();
    return true;
}

void ContactListWindow::ShowMenu() {
    if (Main())
        Main()->CommandBar().SelectGroup(kContactCommandGroup);
}

void ContactListWindow::ExportCsv() {
    ViewParts().csv->ExportCsv(1, *this);
}

void ContactListWindow::ImportCsv() {
    ViewParts().csv->ImportCsv(1, *this);
}

void ContactListWindow::LoadRecord(const wchar_t* id) {
    wchar_t folder[kRecordIdSize];
    Options()->TableFolder(folder, kContactsTable);
    if (!LRecord::Exists(folder, id))
        return;
    LRecord contact;
    if (!contact.Open(id, folder)) {
        SelectListRow(kContactListId, FindRowById(kContactListId, ShownId()));
        ShowBalloonTip(kContactListId,
                       L"The record could not be opened because it is in use. Please try again.",
                       TTI_WARNING, nullptr);
        return;
    }
    ClearDetail();
    m_panel.LoadContact(contact);
    contact.Close();
    ViewParts().relatedLists->FillRelatedLists(*this, id, kOwnerContact);
    SetPending(false);
}

void ContactListWindow::NewContact() {
    if (!SavePending())
        return;
    m_panel.RefillAccounts();
    ClearDetail();
    TabCtrl_SetCurSel(Item(kContactTabsId), 0);
    ViewParts().relatedLists->OnRelatedTabChanged(*this);
    SelectListRow(kContactListId, -1);
    SetFocus(m_panel.Item(kContactFirstNameEdit));
    UpdateControls();
}

void ContactListWindow::DeleteSelectedContacts() {
    FocusControl(kContactListId);
    HWND list = Item(kContactListId);
    if (ListView_GetSelectedCount(list) == 0)
        return;
    if (!ConfirmDelete(L"Delete", L"Cancel"))
        return;
    std::vector<std::wstring> ids;
    wchar_t id[kRecordIdSize];
    for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(list, row, LVNI_SELECTED)) {
        ReadRowId(kContactListId, row, id);
        ids.push_back(id);
    }
    for (const std::wstring& contact : ids)
        DeleteContactWithRelatedItems(*Options(), contact.c_str());
    ClearDetail();
    FillList();
    SetPending(false);
    UpdateControls();
}

bool ContactListWindow::SelectByName(const wchar_t* name) {
    int count = GetListItemCount(kContactListId);
    wchar_t text[kRecordIdSize];
    for (int row = 0; row < count; ++row) {
        GetListItemText(kContactListId, row, 0, text);
        if (wcscmp(text, name) != 0)
            continue;
        EnsureListRowVisible(kContactListId, row);
        FocusControl(kContactListId);
        SelectListRow(kContactListId, row);
        return true;
    }
    return false;
}

void ContactListWindow::UpdateListRow(bool added, const wchar_t* id, const wchar_t* name) {
    if (added) {
        int row = AddListRow(kContactListId, name, id, nullptr);
        SelectListRow(kContactListId, row);
        EnsureListRowVisible(kContactListId, row);
    } else {
        int row = FindRowById(kContactListId, id);
        if (row >= 0)
            SetListItemText(kContactListId, row, 0, name);
    }
    UpdateControls();
}
