#include "crm/views/EntityListWindow.h"

#include "crm/main/MainWindow.h"
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecord.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/frame/FrameMenus.h"
#include "quarn/ui/lists/LListSorter.h"

#include <commctrl.h>

namespace {

// The shortcut keys the context menu names (Ctrl is 0x20000).
constexpr UINT kCtrlN = 0x2004E;
constexpr UINT kCtrlD = 0x20044;
constexpr UINT kCtrlE = 0x20045;
constexpr UINT kCtrlI = 0x20049;

int LastColumn(HWND list) {
    HWND header = ListView_GetHeader(list);
    int count = header ? Header_GetItemCount(header) : 0;
    return count > 0 ? count - 1 : 0;
}

} // namespace

EntityListWindow::EntityListWindow(BusinessOptions* options)
    : LScrollPage(false, false, false), m_options(options) {}

EntityListWindow::~EntityListWindow() = default;

bool EntityListWindow::CreateView(MainWindow* mainWindow, HWND parent) {
    m_mainWindow = mainWindow;
    return Create(parent);
}

bool EntityListWindow::SavePendingEdit(bool force) {
    m_forcedSave = force;
    bool saved = SavePending();
    m_forcedSave = false;
    return saved || force;
}

bool EntityListWindow::OnViewCommand(int commandId, UINT notification) {
    OnCommand(WPARAM(commandId), notification);
    return true;
}

void EntityListWindow::OnInitDialog() {
    m_font.CreateFromControl(GetParent(m_window), 0, false, false);
    AddTimerHandler(this);
}

const wchar_t* EntityListWindow::FilterText() const {
    return m_mainWindow ? m_mainWindow->FilterText() : L"";
}

void EntityListWindow::OnShownRecordGone() {
    m_pending = false;
    ClearDetail();
    FillList();
}

void EntityListWindow::OnTimer(UINT_PTR id) {
    if (id == kSelectionTimer)
        SyncSelection();
}

void EntityListWindow::RestartSelectionTimer() {
    SetTimer(m_window, kSelectionTimer, kSelectionDelayMs, nullptr);
}

void EntityListWindow::SyncSelection() {
    int listId = RecordListId();
    int row = GetSelectedListRow(listId);
    if (row < 0)
        return;
    wchar_t id[260];
    ReadRowId(listId, row, id);
    // The row of the record already shown (a new record's row selected by its first save, a
    // refill selecting the shown row again): loading it again would rewrite the control the
    // user is typing into, text and caret.
    if (id[0] && wcscmp(id, ShownId()) == 0) {
        UpdateControls();
        return;
    }
    if (SavePending()) {
        LoadRecord(id);
    } else {
        // The user stays on the record whose field is in error.
        SelectListRow(listId, FindRowById(listId, ShownId()));
    }
    UpdateControls();
}

bool EntityListWindow::SelectRecord(const wchar_t* text) {
    if (!text || !text[0])
        return false;
    int listId = RecordListId();
    int row = FindListRowByText(text, listId);
    if (row < 0)
        return false;
    EnsureListRowVisible(listId, row);
    FocusControl(listId);
    SelectListRow(listId, row);
    return true;
}

bool EntityListWindow::ShowRecord(const wchar_t* text) {
    return SelectRecord(text);
}

void EntityListWindow::SetRelatedListIds(int notes, int todos, int events, int contacts) {
    m_relatedListIds[kRelatedNotesList] = notes;
    m_relatedListIds[kRelatedTodosList] = todos;
    m_relatedListIds[kRelatedEventsList] = events;
    m_relatedListIds[kRelatedContactsList] = contacts;
}

void EntityListWindow::SetupRecordList(int listId, const LListColumn* columns,
                                       const wchar_t* section, LListSorter* sorter,
                                       bool explorerStyle) {
    CreateChildControl(listId, WC_LISTVIEWW, L"",
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS,
                       WS_EX_CLIENTEDGE);
    if (explorerStyle)
        InitListView(listId);
    SetupListColumnsSaved(columns, listId, section);
    int last = 0;
    while (columns[last + 1].title)
        ++last;
    HideListColumn(listId, last);
    SetListBackColor(listId, RGB(255, 255, 255));
    BindListRowColors(listId, kEvenRowColor);
    if (sorter)
        AttachListSorter(sorter, listId);
}

void EntityListWindow::ReadRowId(int listId, int row, wchar_t* out) const {
    out[0] = 0;
    GetListItemText(listId, row, LastColumn(Item(listId)), out);
}

std::vector<std::wstring> EntityListWindow::SelectedRecordIds() const {
    std::vector<std::wstring> ids;
    int listId = RecordListId();
    HWND list = Item(listId);
    wchar_t id[260];
    for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(list, row, LVNI_SELECTED)) {
        ReadRowId(listId, row, id);
        if (id[0])
            ids.emplace_back(id);
    }
    return ids;
}

void EntityListWindow::ShowRecordListBalloon(const wchar_t* text) {
    ShowBalloonTip(RecordListId(), text, TTI_WARNING, nullptr);
}

void EntityListWindow::ReloadRecords() {
    std::wstring shown = ShownId();
    FillList();
    if (shown.empty())
        ClearDetail();
    else
        LoadRecord(shown.c_str());
    UpdateControls();
}

int EntityListWindow::FindRowById(int listId, const wchar_t* id) const {
    if (!id || !id[0])
        return -1;
    int count = GetListItemCount(listId);
    wchar_t rowId[260];
    for (int row = 0; row < count; ++row) {
        ReadRowId(listId, row, rowId);
        if (wcscmp(rowId, id) == 0)
            return row;
    }
    return -1;
}

void EntityListWindow::EnableMainCommand(int commandId, bool enable, bool menuOnly) {
    if (!m_mainWindow)
        return;
    m_mainWindow->EnableMenuItem(UINT(commandId), enable);
    if (!menuOnly)
        m_mainWindow->CommandBar().EnableCommand(commandId, enable);
}

void EntityListWindow::UpdateRecordCommands() {
    if (!m_mainWindow || !m_mainWindow->IsInitialised())
        return;
    bool selected = GetSelectedListCount(RecordListId()) > 0;
    EnableMainCommand(kCmdEntityDelete, selected, false);
    EnableMainCommand(kCmdEntityExportCsv, selected, false);
    // New and Import on the bar too: the dashboard greys them there.
    EnableMainCommand(kCmdEntityNew, true, false);
    EnableMainCommand(kCmdImportContacts, true, true);
    EnableMainCommand(kCmdEntityImportCsv, true, false);
}

void BuildRecordContextMenu(LPopupMenu& menu, const wchar_t* noun, int firstDetailCommand,
                            int selectedCount) {
    menu.AppendItemWithShortcut(kCmdEntityNew, L"Create a new item", kCtrlN);
    if (selectedCount > 0) {
        menu.AppendItemWithShortcut(kCmdEntityDelete, L"Delete item(s)", kCtrlD);
        menu.AppendSeparator();
        static const wchar_t* const kDetailItems[] = {
            L"Print report for this %s",
            L"Preview report for this %s",
            L"Email report for this %s",
            L"Fax report for this %s",
            L"Save report to a PDF file for this %s",
        };
        for (int i = 0; i < 5; ++i) {
            wchar_t text[100];
            FormatStringW(text, 100, kDetailItems[i], noun);
            menu.AppendItem(UINT(firstDetailCommand + i), text,
                            MF_STRING | (selectedCount == 1 ? MF_ENABLED : MF_GRAYED));
        }
        menu.AppendSeparator();
        menu.AppendItemWithShortcut(kCmdEntityExportCsv, L"Export To CSV File", kCtrlE);
    }
    menu.AppendItemWithShortcut(kCmdEntityImportCsv, L"Import items from CSV file", kCtrlI);
}

void EntityListWindow::ShowRecordContextMenu(const wchar_t* noun, int firstDetailCommand) {
    LPopupMenu menu(nullptr, 0);
    BuildRecordContextMenu(menu, noun, firstDetailCommand, GetSelectedListCount(RecordListId()));
    ShowPopupMenuAtCursor(menu.Root());
}

bool EntityListWindow::ConfirmDelete(const wchar_t* yes, const wchar_t* no) {
    // The question names what goes, so that a click that selected another row than meant is
    // seen before anything is deleted.
    int listId = RecordListId();
    int selected = GetSelectedListCount(listId);
    wchar_t question[kRecordIdSize + 32];
    if (selected == 1) {
        wchar_t name[kRecordIdSize] = L"";
        GetListItemText(listId, GetSelectedListRow(listId), 0, name);
        FormatStringW(question, int(sizeof question / sizeof question[0]), L"Delete \"%s\"?", name);
    } else {
        FormatStringW(question, int(sizeof question / sizeof question[0]), L"Delete %d records?",
                      selected);
    }
    return AskYesNo(yes, m_window, question, L"Delete", no);
}

void EntityListWindow::RevealShownRecord() {
    int listId = RecordListId();
    int row = FindRowById(listId, ShownId());
    if (row >= 0)
        EnsureListRowVisible(listId, row);
}
