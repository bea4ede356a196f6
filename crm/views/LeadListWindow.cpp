#include "crm/views/LeadListWindow.h"

#include "crm/business/BusinessOptions.h"
#include "crm/main/MainWindow.h"
#include "crm/records/LeadConversion.h"
#include "crm/records/RecordDeletes.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/reports/ReportCommands.h"
#include "crm/reports/ReportSource.h"
#include "crm/views/ViewParts.h"
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecordIterator.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/frame/FrameMenus.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

constexpr int kOwnerTypeLead = 3;
// The view number of the CSV part.
constexpr int kLeadCsvView = 2;

const LListColumn kLeadListColumns[] = {
    {L"Lead Name", 26, LVCFMT_LEFT, true},
    {L"", 0, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

struct RelatedListSection {
    int listId;
    const wchar_t* section;
};

const RelatedListSection kRelatedSections[] = {
    {kLeadNotesList, L"Lead Notes List"},
    {kLeadTodosList, L"Lead To-Do List"},
    {kLeadEventsList, L"Lead Event List"},
};

} // namespace

LeadListWindow::LeadListWindow(BusinessOptions* options)
    : EntityListWindow(options), m_panel(this, options), m_todosSorter(0), m_eventsSorter(0) {
    AddListSorterColumn(m_todosSorter, 4);
    AddListSorterColumn(m_eventsSorter, 8);
}

LeadListWindow::~LeadListWindow() = default;

LListSorter* LeadListWindow::RelatedSorter(RelatedListKind kind) {
    switch (kind) {
    case kRelatedNotesList:
        return &m_notesSorter;
    case kRelatedTodosList:
        return &m_todosSorter;
    case kRelatedEventsList:
        return &m_eventsSorter;
    case kRelatedContactsList:
        return nullptr;
    }
    return nullptr;
}

void LeadListWindow::OnInitDialog() {
    EntityListWindow::OnInitDialog();
    m_background.SetSolidColor(kListWindowBackground);
    m_background.Attach(this);
    SetRelatedListIds(kLeadNotesList, kLeadTodosList, kLeadEventsList, -1);
    SetupRecordList(kLeadListId, kLeadListColumns, kLeadListSection, &m_listSorter, true);
    ForwardListSelectionAsCommand(kLeadListId, kCmdLeadSelectionChanged);
    ForwardRightClickAsCommand(kLeadListId, kCmdLeadListMenu);

    CreateTabControl(kLeadTabsId);
    static const wchar_t* const kTabs[] = {L"Notes", L"To-Do", L"Event", nullptr};
    AddTabs(kTabs, kLeadTabsId);
    SetDlgItemFont(m_window, kLeadTabsId, WindowFont());
    ForwardNotifyAsCommand(kLeadTabsId, TCN_SELCHANGE, kCmdLeadTabChanged);
    ViewParts().relatedLists->CreateRelatedLists(*this, kOwnerTypeLead);

    m_panel.Create(m_window);
}

void LeadListWindow::OnDestroy() {
    SaveListColumnWidths(kLeadListId, kLeadListSection);
    for (const RelatedListSection& related : kRelatedSections)
        if (Item(related.listId))
            SaveListColumnWidths(related.listId, related.section);
    if (m_panel.Handle() && IsWindow(m_panel.Handle()))
        DestroyWindow(m_panel.Handle());
    EntityListWindow::OnDestroy();
}

INT_PTR LeadListWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kChildNotifyBase + kLeadShowMessage) {
        ShowLeadById(wParam);
        return TRUE;
    }
    return EntityListWindow::WindowProc(message, wParam, lParam);
}

void LeadListWindow::Layout(int x, int y, int width, int height) {
    const int listWidth = DluToPixelsX(116);
    MoveControl(kLeadListId, x, y, listWidth, height);
    const int right = x + listWidth;
    const int rightWidth = width - listWidth > 0 ? width - listWidth : 0;
    const int panelWanted = DluToPixelsY(16 * 10 + 28 * 2) + 64;
    const int relatedWanted = DluToPixelsY(18 * 2 + 9 * 10) + 36;
    int panelHeight = panelWanted;
    if (height < panelWanted + relatedWanted) {
        int relatedHeight = height < relatedWanted ? height : relatedWanted;
        panelHeight = height - relatedHeight;
    }
    m_panel.Move(right, y, rightWidth, panelHeight);

    int top = y + panelHeight;
    const int tabHeight = DluToPixelsY(10) + 8;
    MoveControl(kLeadTabsId, right, top, rightWidth, tabHeight);
    const int buttonHeight = DluToPixelsY(10) + 5;
    const int buttonTop = y + height - DluToPixelsY(2) - buttonHeight;
    int listsTop = top + tabHeight;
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

void LeadListWindow::UpdateControls() {
    UpdateRecordCommands();
    int selected = GetSelectedListCount(kLeadListId);
    if (Main() && Main()->IsInitialised())
        EnableMainCommand(kCmdLeadConvert, selected == 1, false);
    bool single = selected < 2;
    m_panel.UpdatePanelControls(single);
    EnableControl(kLeadTabsId, single);
    for (const RelatedListSection& related : kRelatedSections)
        EnableControl(related.listId, single);
    EnableControl(kCmdRelatedAdd, selected == 1);
    ViewParts().relatedLists->UpdateRelatedButtons(*this);
}

void LeadListWindow::OnCommand(WPARAM wParam, UINT notification) {
    int id = LOWORD(wParam);
    switch (id) {
    case kCmdEntityNew:
        NewLead();
        return;
    case kCmdEntityDelete:
        DeleteSelectedLeads();
        return;
    case kCmdLeadConvert:
        ConvertShownLead();
        return;
    case kCmdEntityImportCsv:
        ImportCsv();
        return;
    case kCmdEntityExportCsv:
        ExportCsv();
        return;
    case kCmdLeadTabChanged:
        ViewParts().relatedLists->OnRelatedTabChanged(*this);
        return;
    case kCmdLeadListMenu:
        ShowContextMenu();
        return;
    case kCmdLeadSelectionChanged:
        RestartSelectionTimer();
        return;
    case kCmdLeadNotesMenu:
    case kCmdLeadOpenAttachment:
    case kCmdLeadSelectAttachment:
    case kCmdRelatedAdd:
    case kCmdRelatedDelete:
    case kCmdRelatedEdit:
    case kCmdRelatedSelectionChanged:
        ViewParts().relatedLists->OnRelatedCommand(*this, id, ShownId(), kOwnerTypeLead);
        UpdateControls();
        return;
    default:
        if (!RunReportCommand(UINT(id)))
            EntityListWindow::OnCommand(wParam, notification);
        return;
    }
}

bool LeadListWindow::RunReportCommand(UINT command) {
    WindowListRows rows(*this, kLeadListId);
    ReportViewContext context = {m_window, Options(), &rows, 1};
    return HandleReportCommand(kLeadView, command, context);
}

void LeadListWindow::ShowContextMenu() {
    int selected = GetSelectedListCount(kLeadListId);
    LPopupMenu menu(nullptr, 0);
    BuildRecordContextMenu(menu, L"lead", kCmdLeadDetailFirst, selected);
    if (selected > 0) {
        // After "Delete item(s)".
        InsertMenuW(menu.Root(), 2, MF_BYPOSITION | MF_STRING | (selected == 1 ? 0 : MF_GRAYED),
                    kCmdLeadConvert, L"Convert lead to account and contact");
    }
    ShowPopupMenuAtCursor(menu.Root());
}

void LeadListWindow::FillList() {
    HWND list = Item(kLeadListId);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ClearList(kLeadListId);
    wchar_t folder[kRecordIdSize];
    Options()->TableFolder(folder, kLeadsTable);
    const wchar_t* filter = FilterText();
    const wchar_t* shown = ShownId();
    wchar_t name[kRecordIdSize], lower[kRecordIdSize];
    int shownRow = -1;
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        GetLeadFullName(it.current, name);
        if (filter[0]) {
            CopyStringW(name, lower, kRecordIdSize);
            CharLowerW(lower);
            if (!wcsstr(lower, filter))
                continue;
        }
        int row = AddListRow(kLeadListId, name, it.current.Id(), nullptr);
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

void LeadListWindow::ClearDetail() {
    m_panel.ClearControls();
    for (const RelatedListSection& related : kRelatedSections)
        if (Item(related.listId))
            ClearList(related.listId);
    SetPending(false);
}

bool LeadListWindow::SavePending() {
    if (!IsPending())
        return true;
    if (!m_panel.SaveAll())
        return false;
    SetPending(false);
    UpdateControls();
    return true;
}

void LeadListWindow::ShowMenu() {
    if (Main())
        Main()->CommandBar().SelectGroup(1 + int(ViewKind::kLeads));
}

void LeadListWindow::ExportCsv() {
    ViewParts().csv->ExportCsv(kLeadCsvView, *this);
}

void LeadListWindow::ImportCsv() {
    ViewParts().csv->ImportCsv(kLeadCsvView, *this);
}

void LeadListWindow::LoadRecord(const wchar_t* id) {
    wchar_t folder[kRecordIdSize];
    Options()->TableFolder(folder, kLeadsTable);
    if (!IsSafeRecordId(id) || !LRecord::Exists(folder, id))
        return;
    LRecord lead;
    if (!lead.Open(id, folder)) {
        SelectListRow(kLeadListId, FindRowById(kLeadListId, ShownId()));
        ShowBalloonTip(kLeadListId,
                       L"The record could not be opened because it is in use. Please try again.",
                       TTI_WARNING, nullptr);
        return;
    }
    ClearDetail();
    m_panel.LoadLead(lead);
    lead.Close();
    ViewParts().relatedLists->FillRelatedLists(*this, id, kOwnerTypeLead);
    SetPending(false);
}

void LeadListWindow::ShowLeadById(WPARAM number) {
    if (!SavePending())
        return;
    wchar_t id[kRecordIdSize];
    FormatStringW(id, int(kRecordIdSize), L"%d", int(number));
    LoadRecord(id);
    // The row, when the filter lets the list show it.
    SelectListRow(kLeadListId, FindRowById(kLeadListId, ShownId()));
    int row = FindRowById(kLeadListId, ShownId());
    if (row >= 0)
        EnsureListRowVisible(kLeadListId, row);
    UpdateControls();
}

void LeadListWindow::NewLead() {
    if (!SavePending())
        return;
    ClearDetail();
    m_panel.ShowStatus(kLeadStatusNew, false);
    TabCtrl_SetCurSel(Item(kLeadTabsId), 0);
    ViewParts().relatedLists->OnRelatedTabChanged(*this);
    SelectListRow(kLeadListId, -1);
    SetFocus(m_panel.Item(kLeadFirstNameEdit));
    UpdateControls();
}

void LeadListWindow::DeleteSelectedLeads() {
    FocusControl(kLeadListId);
    HWND list = Item(kLeadListId);
    if (ListView_GetSelectedCount(list) == 0)
        return;
    if (!ConfirmDelete(L"Yes", L"No"))
        return;
    std::vector<std::wstring> ids;
    wchar_t id[kRecordIdSize];
    for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(list, row, LVNI_SELECTED)) {
        ReadRowId(kLeadListId, row, id);
        ids.push_back(id);
    }
    for (const std::wstring& lead : ids)
        DeleteLeadAndRelated(*Options(), lead.c_str());
    ClearDetail();
    FillList();
    SetPending(false);
    UpdateControls();
}

void LeadListWindow::ConvertShownLead() {
    FocusControl(kLeadListId);
    // What was typed last (a company name, say) is what the conversion reads.
    if (!SavePending())
        return;
    wchar_t folder[kRecordIdSize];
    Options()->TableFolder(folder, kLeadsTable);
    wchar_t id[kRecordIdSize];
    CopyStringW(ShownId(), id, kRecordIdSize);
    if (!id[0] || !LRecord::Exists(folder, id))
        return;
    wchar_t status[kRecordIdSize];
    m_panel.ReadStatus(status);
    if (_wcsicmp(status, kLeadStatusConverted) == 0 &&
        !AskYesNoWarning(L"Convert", m_window, kConvertWarningText, L"Convert Warning", L"Cancel"))
        return;
    wchar_t result[kConvertResultSize] = {};
    if (ConvertLead(*Options(), id, result)) {
        m_panel.ShowStatus(kLeadStatusConverted, true);
        ShowOneButtonBox(L"Close", m_window, result, L"Convert Result", TD_INFORMATION_ICON,
                         MB_ICONINFORMATION);
    } else if (result[0]) {
        // The lead could not be read or a record not saved: the user learns that nothing
        // was converted.
        ShowErrorMessageBox(m_window, result, L"Convert Result");
    }
    ViewParts().relatedLists->FillRelatedLists(*this, id, kOwnerTypeLead);
    UpdateControls();
}

void LeadListWindow::UpdateListRow(bool added, const wchar_t* id, const wchar_t* name) {
    if (added) {
        int row = AddListRow(kLeadListId, name, id, nullptr);
        SelectListRow(kLeadListId, row);
        EnsureListRowVisible(kLeadListId, row);
    } else {
        int row = FindRowById(kLeadListId, id);
        if (row >= 0)
            SetListItemText(kLeadListId, row, 0, name);
    }
    UpdateControls();
}
