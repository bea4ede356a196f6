#include "crm/views/PanelRecordWindow.h"

#include "crm/business/BusinessOptions.h"
#include "crm/main/MainWindow.h"
#include "crm/records/NameFilter.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordNameCache.h"
#include "crm/reports/ReportSource.h"
#include "crm/views/ViewParts.h"
#include "quarn/base/TextConvert.h"
#include "quarn/ui/lists/LListRows.h"
#include "quarn/ui/MessageBoxes.h"

#include <commctrl.h>

#include <string>
#include <vector>

PanelRecordWindow::PanelRecordWindow(BusinessOptions* options, const PanelRecordKind& kind)
    : EntityListWindow(options), m_kind(kind), m_todosSorter(0), m_eventsSorter(0) {
    AddListSorterColumn(m_todosSorter, 4);
    AddListSorterColumn(m_eventsSorter, 8);
}

PanelRecordWindow::~PanelRecordWindow() = default;

const wchar_t* PanelRecordWindow::ShownId() const {
    return DetailPanel().ShownId();
}

LListSorter* PanelRecordWindow::RelatedSorter(RelatedListKind kind) {
    switch (kind) {
    case kRelatedNotesList:
        return &m_notesSorter;
    case kRelatedTodosList:
        return &m_todosSorter;
    case kRelatedEventsList:
        return &m_eventsSorter;
    case kRelatedContactsList:
        return m_kind.contactsList >= 0 ? &m_contactsSorter : nullptr;
    }
    return nullptr;
}

void PanelRecordWindow::OnInitDialog() {
    EntityListWindow::OnInitDialog();
    m_background.SetSolidColor(kListWindowBackground);
    m_background.Attach(this);
    SetRelatedListIds(m_kind.notesList, m_kind.todosList, m_kind.eventsList, m_kind.contactsList);
    SetupRecordList(m_kind.listId, m_kind.listColumns, m_kind.listSection, &m_listSorter, true);
    ForwardListSelectionAsCommand(m_kind.listId, m_kind.cmdSelectionChanged);
    ForwardRightClickAsCommand(m_kind.listId, m_kind.cmdListMenu);

    CreateTabControl(m_kind.tabsId);
    AddTabs(m_kind.tabs, m_kind.tabsId);
    SetDlgItemFont(m_window, m_kind.tabsId, WindowFont());
    ForwardNotifyAsCommand(m_kind.tabsId, TCN_SELCHANGE, m_kind.cmdTabChanged);
    ViewParts().relatedLists->CreateRelatedLists(*this, m_kind.ownerType);

    DetailPanel().Create(m_window);
}

void PanelRecordWindow::OnDestroy() {
    SaveListColumnWidths(m_kind.listId, m_kind.listSection);
    for (int i = 0; i < m_kind.relatedCount; ++i)
        if (Item(m_kind.related[i].listId))
            SaveListColumnWidths(m_kind.related[i].listId, m_kind.related[i].section);
    HWND panel = DetailPanel().Handle();
    if (panel && IsWindow(panel))
        DestroyWindow(panel);
    EntityListWindow::OnDestroy();
}

void PanelRecordWindow::Layout(int x, int y, int width, int height) {
    const int listWidth = DluToPixelsX(116);
    MoveControl(m_kind.listId, x, y, listWidth, height);
    const int right = x + listWidth;
    const int rightWidth = width - listWidth > 0 ? width - listWidth : 0;
    const int panelHeight = PanelHeight(height);
    DetailPanel().Move(right, y, rightWidth, panelHeight);

    const int top = y + panelHeight;
    const int tabHeight = DluToPixelsY(10) + 8;
    MoveControl(m_kind.tabsId, right, top, rightWidth, tabHeight);
    const int buttonHeight = DluToPixelsY(10) + 5;
    const int buttonTop = y + height - DluToPixelsY(2) - buttonHeight;
    const int listsTop = top + tabHeight;
    int listsHeight = buttonTop - 4 - listsTop;
    if (listsHeight < 0)
        listsHeight = 0;
    for (int i = 0; i < m_kind.relatedCount; ++i)
        MoveControl(m_kind.related[i].listId, right, listsTop, rightWidth, listsHeight);
    const int buttonX = right + DluToPixelsX(7);
    MoveControl(kCmdRelatedAdd, buttonX, buttonTop, 55, buttonHeight);
    MoveControl(kCmdRelatedEdit, buttonX + 60, buttonTop, 55, buttonHeight);
    MoveControl(kCmdRelatedDelete, buttonX + 120, buttonTop, 55, buttonHeight);
}

void PanelRecordWindow::UpdateControls() {
    UpdateRecordCommands();
    int selected = GetSelectedListCount(m_kind.listId);
    bool single = selected < 2;
    DetailPanel().UpdatePanelControls(single);
    EnableControl(m_kind.tabsId, single);
    for (int i = 0; i < m_kind.relatedCount; ++i)
        EnableControl(m_kind.related[i].listId, single);
    EnableControl(kCmdRelatedAdd, selected == 1);
    ViewParts().relatedLists->UpdateRelatedButtons(*this);
}

void PanelRecordWindow::OnCommand(WPARAM wParam, UINT notification) {
    int id = LOWORD(wParam);
    switch (id) {
    case kCmdEntityNew:
        NewRecord();
        return;
    case kCmdEntityDelete:
        DeleteSelectedRecords();
        return;
    case kCmdEntityImportCsv:
        ImportCsv();
        return;
    case kCmdEntityExportCsv:
        ExportCsv();
        return;
    case kCmdRelatedAdd:
    case kCmdRelatedDelete:
    case kCmdRelatedEdit:
    case kCmdRelatedSelectionChanged:
        ViewParts().relatedLists->OnRelatedCommand(*this, id, ShownId(), m_kind.ownerType);
        OnRelatedCommandDone();
        return;
    default:
        break;
    }
    if (id == m_kind.cmdTabChanged) {
        ViewParts().relatedLists->OnRelatedTabChanged(*this);
    } else if (id == m_kind.cmdListMenu) {
        ShowListMenu();
    } else if (id == m_kind.cmdSelectionChanged) {
        RestartSelectionTimer();
    } else if (id == m_kind.cmdNotesMenu || id == m_kind.cmdOpenAttachment ||
               id == m_kind.cmdSelectAttachment) {
        ViewParts().relatedLists->OnRelatedCommand(*this, id, ShownId(), m_kind.ownerType);
        OnRelatedCommandDone();
    } else if (!RunReportCommand(UINT(id))) {
        EntityListWindow::OnCommand(wParam, notification);
    }
}

void PanelRecordWindow::ShowListMenu() {
    ShowRecordContextMenu(m_kind.noun, m_kind.cmdDetailFirst);
}

bool PanelRecordWindow::RunReportCommand(UINT command) {
    WindowListRows rows(*this, m_kind.listId);
    ReportViewContext context = {m_window, Options(), &rows, 1};
    return HandleReportCommand(m_kind.reportView, command, context);
}

void PanelRecordWindow::FillList() {
    RecordNamesRefresh refresh;
    const CachedRecordNames* names = FindCachedNames(*Options(), m_kind.table);
    if (!names)
        return;
    const wchar_t* filter = FilterText();
    const wchar_t* shown = ShownId();
    LListRows rows(2);
    int shownIndex = -1;
    for (const CachedRecordName& record : names->Records()) {
        if (!NameMatchesFilter(record.name.c_str(), filter))
            continue;
        int index = rows.Add({record.name.c_str(), record.id.c_str()});
        if (shown[0] && record.id == shown)
            shownIndex = index;
    }
    const int listId = m_kind.listId;
    HWND list = Item(listId);
    int shownRow = rows.ShowSorted(m_listSorter, shownIndex);
    if (shownRow >= 0)
        ListView_SetItemState(list, shownRow, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    // The first row of the sorted list is shown through the selection sync.
    if (m_kind.showFirstRow && !shown[0] && rows.Count() > 0)
        SelectListRow(listId, 0);
    DetailPanel().RefillSalespeople();
    UpdateControls();
}

void PanelRecordWindow::ClearDetail() {
    RecordNamesRefresh refresh;
    RefillPanelLists();
    DetailPanel().ClearControls();
    for (int i = 0; i < m_kind.relatedCount; ++i)
        if (Item(m_kind.related[i].listId))
            ClearList(m_kind.related[i].listId);
    SetPending(false);
}

bool PanelRecordWindow::SavePending() {
    if (!IsPending())
        return true;
    if (!DetailPanel().SaveAll())
        return false;
    SetPending(false);
    UpdateControls();
    return true;
}

void PanelRecordWindow::ShowMenu() {
    if (Main())
        Main()->CommandBar().SelectGroup(m_kind.commandGroup);
}

void PanelRecordWindow::ExportCsv() {
    ViewParts().csv->ExportCsv(m_kind.csvView, *this);
}

void PanelRecordWindow::ImportCsv() {
    ViewParts().csv->ImportCsv(m_kind.csvView, *this);
}

void PanelRecordWindow::LoadRecord(const wchar_t* id) {
    wchar_t folder[kRecordIdSize];
    Options()->TableFolder(folder, m_kind.table);
    if ((m_kind.checkRecordId && !IsSafeRecordId(id)) || !LRecord::Exists(folder, id))
        return;
    RecordNamesRefresh refresh;
    LRecord record;
    if (!record.Open(id, folder)) {
        // Held too long by another program: the shown record stays, and so does its row.
        SelectListRow(m_kind.listId, FindRowById(m_kind.listId, ShownId()));
        ShowBalloonTip(m_kind.listId,
                       L"The record could not be opened because it is in use. Please try again.",
                       TTI_WARNING, nullptr);
        return;
    }
    ClearDetail();
    LoadPanel(record);
    record.Close();
    ViewParts().relatedLists->FillRelatedLists(*this, id, m_kind.ownerType);
    SetPending(false);
}

void PanelRecordWindow::NewRecord() {
    if (!SavePending())
        return;
    RecordNamesRefresh refresh;
    ClearDetail();
    OnNewRecordCleared();
    TabCtrl_SetCurSel(Item(m_kind.tabsId), 0);
    ViewParts().relatedLists->OnRelatedTabChanged(*this);
    SelectListRow(m_kind.listId, -1);
    SetFocus(DetailPanel().Item(m_kind.firstEditId));
    UpdateControls();
}

void PanelRecordWindow::DeleteSelectedRecords() {
    FocusControl(m_kind.listId);
    HWND list = Item(m_kind.listId);
    if (ListView_GetSelectedCount(list) == 0)
        return;
    if (!ConfirmDelete(m_kind.deleteYes, m_kind.deleteNo))
        return;
    std::vector<std::wstring> ids;
    wchar_t id[kRecordIdSize];
    for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(list, row, LVNI_SELECTED)) {
        ReadRowId(m_kind.listId, row, id);
        ids.push_back(id);
    }
    int failed = 0;
    for (const std::wstring& record : ids)
        if (!DeleteRecord(record.c_str()))
            ++failed;
    RecordNamesRefresh refresh;
    ClearDetail();
    FillList();
    SetPending(false);
    UpdateControls();
    if (failed > 0 && m_kind.deleteErrorFormat) {
        wchar_t text[200];
        FormatStringW(text, 200, m_kind.deleteErrorFormat, failed);
        ShowErrorMessageBox(m_window, text, L"Delete");
    }
}

bool PanelRecordWindow::SelectByName(const wchar_t* name) {
    const int listId = m_kind.listId;
    int count = GetListItemCount(listId);
    wchar_t text[kRecordIdSize];
    for (int row = 0; row < count; ++row) {
        GetListItemText(listId, row, 0, text);
        if (wcscmp(text, name) != 0)
            continue;
        EnsureListRowVisible(listId, row);
        FocusControl(listId);
        SelectListRow(listId, row);
        return true;
    }
    return false;
}

void PanelRecordWindow::UpdateListRow(bool added, const wchar_t* id, const wchar_t* name) {
    const int listId = m_kind.listId;
    if (added) {
        int row = AddListRow(listId, name, id, nullptr);
        SelectListRow(listId, row);
        EnsureListRowVisible(listId, row);
    } else {
        int row = FindRowById(listId, id);
        if (row >= 0)
            SetListItemText(listId, row, 0, name);
    }
    UpdateControls();
}
