#include "crm/views/TodoListWindow.h"

#include "crm/business/BusinessOptions.h"
#include "crm/main/MainWindow.h"
#include "crm/records/ChoiceLists.h"
#include "crm/records/NameFilter.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordNameCache.h"
#include "crm/reports/ReportCommands.h"
#include "crm/reports/ReportSource.h"
#include "crm/views/ListCellText.h"
#include "quarn/base/LString.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecordIterator.h"
#include "quarn/ui/lists/LListRows.h"
#include "quarn/ui/frame/FrameMenus.h"

#include <commctrl.h>

namespace {

constexpr wchar_t kTodoListSection[] = L"AllTodoList";

const LListColumn kTodoColumns[] = {
    {L"Task", 15, LVCFMT_LEFT, false},
    {L"Description", 25, LVCFMT_LEFT, true},
    {L"Status", 10, LVCFMT_LEFT, false},
    {L"Priority", 10, LVCFMT_LEFT, false},
    {L"Refer to Type", 20, LVCFMT_LEFT, false},
    {L"Refer to Name", 20, LVCFMT_LEFT, false},
    {L"", 0, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

const ItemField kTodoFields[] = {
    {kTodoTaskId, FieldRead::kTrimmed},    {kTodoDescriptionId, FieldRead::kWhole},
    {kTodoStatusId, FieldRead::kShown},    {kTodoPriorityId, FieldRead::kTrimmed},
    {kTodoReferTypeId, FieldRead::kShown}, {kTodoReferNameId, FieldRead::kShown},
};

// SavePending's order.
const int kTodoSaveOrder[] = {
    kCmdTodoSaveTask,     kCmdTodoSaveDescription, kCmdTodoSaveStatus,
    kCmdTodoSavePriority, kCmdTodoSaveReferType,   kCmdTodoSaveReferName,
};

const ItemKind kTodoKind = {
    kTodosTable,
    kTodoRelatedToType,
    kTodoRelatedToID,
    3000,
    3011,
    kTodoListId,
    kTodoShowMessage,
    L"Please enter Task Name before entering any other details.",
    kTodoListSection,
    kTodoSaveOrder,
    int(sizeof kTodoSaveOrder / sizeof kTodoSaveOrder[0]),
    kTodoFields,
    int(sizeof kTodoFields / sizeof kTodoFields[0]),
};

constexpr UINT kCtrlN = 0x2004E;
constexpr UINT kCtrlD = 0x20044;

} // namespace

int ParseTodoPriority(const wchar_t* text) {
    int priority = _wtoi(text);
    return priority < 0 ? 0 : priority;
}

TodoListWindow::TodoListWindow(BusinessOptions* options)
    : ItemListWindow(options, kTodoKind), m_sorter(0) {
    AddListSorterColumn(m_sorter, kTodoColPriority);
}

TodoListWindow::~TodoListWindow() = default;

void TodoListWindow::CreateControls() {
    SetupRecordList(kTodoListId, kTodoColumns, kTodoListSection, &m_sorter, false);
    ForwardListSelectionAsCommand(kTodoListId, kCmdTodoSelectionChanged);
    ForwardRightClickAsCommand(kTodoListId, kCmdTodoContextMenu);

    CreateLabel(3000, L"Task:");
    CreateEdit(kTodoTaskId, 0);
    CreateLabel(3004, L"Status:");
    CreateDropDownList(kTodoStatusId);
    LStringList statuses;
    FillChoiceList(statuses, kTodoStatuses);
    FillComboBox(kTodoStatusId, statuses.Items());
    CreateLabel(3008, L"Refer to Type:");
    CreateDropDownList(kTodoReferTypeId);
    static const wchar_t* const kReferTypes[] = {L"", L"Account", L"Contact", L"Lead", nullptr};
    FillComboBox(kTodoReferTypeId, kReferTypes);
    CreateLabel(3010, L"Refer to Name:");
    CreateDropDownList(kTodoReferNameId);
    CreateLabel(3006, L"Priority:");
    CreateEdit(kTodoPriorityId, ES_NUMBER);
    CreateLabel(3002, L"Description:");
    CreateMultilineEdit(kTodoDescriptionId);

    ForwardCommandNotification(kTodoTaskId, EN_KILLFOCUS, kCmdTodoSaveTask);
    ForwardCommandNotification(kTodoDescriptionId, EN_KILLFOCUS, kCmdTodoSaveDescription);
    ForwardCommandNotification(kTodoStatusId, CBN_SELCHANGE, kCmdTodoSaveStatus);
    ForwardCommandNotification(kTodoPriorityId, EN_KILLFOCUS, kCmdTodoSavePriority);
    ForwardCommandNotification(kTodoReferTypeId, CBN_SELCHANGE, kCmdTodoSaveReferType);
    ForwardCommandNotification(kTodoReferNameId, CBN_SELCHANGE, kCmdTodoSaveReferName);

    SetComboSelection(kTodoReferTypeId, 0);
    FillReferToNames(kRelatedAccount, false);
}

void TodoListWindow::Layout(int, int, int width, int height) {
    int listHeight = ListHeight(height);
    MoveListAndFitColumns(kTodoListId, kTodoColumns, 0, 0, width, listHeight);
    int row = DluToPixelsY(10) + 8;
    int top = listHeight + DluToPixelsY(4);
    PlaceGridRow(top, width, 3000, kTodoTaskId, 3004, kTodoStatusId);
    PlaceGridRow(top += row, width, 3008, kTodoReferTypeId, 3010, kTodoReferNameId);
    PlaceGridRow(top += row, width, 3002, 0, 3006, kTodoPriorityId);
    top += row;
    int margin = DluToPixelsX(7);
    int boxHeight = DluToPixelsY(70);
    if (top + boxHeight > height - 4)
        boxHeight = height - 4 - top;
    MoveControl(kTodoDescriptionId, margin, top, width - 2 * margin, boxHeight > 0 ? boxHeight : 0);
}

void TodoListWindow::OnCommand(WPARAM wParam, UINT notification) {
    int command = LOWORD(wParam);
    if (command >= kCmdTodoSaveTask && command <= kCmdTodoSaveReferName) {
        RunSave(command);
        return;
    }
    switch (command) {
    case kCmdEntityNew:
        StartNewItem();
        break;
    case kCmdEntityDelete:
        DeleteSelectedItems(L"Yes", L"No");
        break;
    case kCmdTodoContextMenu:
        ShowContextMenu();
        break;
    case kCmdTodoSelectionChanged:
        RestartSelectionTimer();
        break;
    default: {
        WindowListRows rows(*this, kTodoListId);
        ReportViewContext context = {m_window, Options(), &rows, kTodoColId};
        if (HandleReportCommand(kTodoView, UINT(command), context))
            break;
        ItemListWindow::OnCommand(wParam, notification);
        return;
    }
    }
    UpdateControls();
}

bool TodoListWindow::RunSave(int command) {
    switch (command) {
    case kCmdTodoSaveTask:
        return SaveTask();
    case kCmdTodoSaveDescription:
        return SaveReadField(kTodoDescriptionId, true, kTodoDescription, kTodoColDescription);
    case kCmdTodoSaveStatus:
        return SaveReadField(kTodoStatusId, true, kTodoStatus, kTodoColStatus);
    case kCmdTodoSavePriority:
        return SavePriority();
    case kCmdTodoSaveReferType:
        return SaveReferType(kTodoColReferType, false);
    case kCmdTodoSaveReferName:
        return SaveReferName(kTodoColReferName);
    default:
        return true;
    }
}

bool TodoListWindow::SaveTask() {
    wchar_t task[kRecordIdSize];
    GetControlTextTrimmed(kTodoTaskId, task);
    if (!task[0]) {
        if (!IsShowingItem())
            return true;
        ShowBalloonTip(kTodoTaskId, L"Empty task name not allowed. Please enter a valid name.",
                       TTI_WARNING, L"Invalid Name");
        return false;
    }
    if (IsShowingItem())
        return SaveStringField(kTodoTaskId, false, kTodoName, task, kTodoColTask);
    if (!CreateItem(kTodoName, task))
        return false;
    SetPending(false);
    SetShownRowCell(kTodoColTask, task);
    return true;
}

bool TodoListWindow::SavePriority() {
    std::wstring text;
    ReadField(kTodoPriorityId, text);
    // An emptied box keeps the stored priority.
    if (text.empty())
        return true;
    int priority = ParseTodoPriority(text.c_str());
    return SaveField(
        kTodoPriorityId, true, text.c_str(),
        [priority](LRecord& todo) { todo.SetInt(kTodoPriority, priority); }, kTodoColPriority);
}

void TodoListWindow::FillList() {
    // Each row names its owner: the owners' tables are read once for the whole list.
    RecordNamesRefresh refresh;
    LListRows rows(kTodoColId + 1);
    int shownIndex = -1;
    wchar_t folder[kRecordIdSize];
    TableFolder(folder);
    const wchar_t* filter = FilterText();
    wchar_t task[kRecordIdSize], status[kRecordIdSize];
    wchar_t priority[16], referId[kRecordIdSize], referName[kRecordIdSize];
    LString description;
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        const LRecord& todo = it.current;
        todo.GetString(task, kTodoName, L"");
        if (!NameMatchesFilter(task, filter))
            continue;
        todo.GetLString(kTodoDescription, description);
        todo.GetString(status, kTodoStatus, L"");
        FormatStringW(priority, 16, L"%d", todo.GetInt(kTodoPriority, 0));
        int referType = todo.GetInt(kTodoRelatedToType, 0);
        todo.GetString(referId, kTodoRelatedToID, L"");
        GetRelatedItemName(*Options(), referType, referId, referName);
        int index = rows.Add({task, ListCellText(description.Text()).c_str(), status, priority,
                              GetRelatedTypeName(referType), referName, todo.Id()});
        if (IsShowingItem() && wcscmp(todo.Id(), ShownId()) == 0)
            shownIndex = index;
    }
    int shownRow = rows.ShowSorted(m_sorter, shownIndex);
    if (shownRow >= 0)
        SelectListRow(kTodoListId, shownRow);
    UpdateControls();
}

void TodoListWindow::ClearDetail() {
    ClearItemDetail();
    SetControlText(kTodoPriorityId, L"");
    SetControlText(kTodoDescriptionId, L"");
    SetComboSelection(kTodoStatusId, -1);
    SetPending(false);
}

void TodoListWindow::LoadRecord(const wchar_t* id) {
    wchar_t folder[kRecordIdSize];
    TableFolder(folder);
    LRecord todo;
    if (!IsSafeRecordId(id) || !LRecord::Exists(folder, id) || !todo.Open(id, folder))
        return;
    ClearDetail();
    SetShownId(id);
    wchar_t text[kRecordIdSize];
    SetControlText(kTodoTaskId, todo.GetString(text, kTodoName, L""));
    FormatStringW(text, 16, L"%d", todo.GetInt(kTodoPriority, 0));
    SetControlText(kTodoPriorityId, text);
    SelectComboString(kTodoStatusId, todo.GetString(text, kTodoStatus, L""));
    LoadReferTo(todo);
    LString description;
    todo.GetLString(kTodoDescription, description);
    SetControlText(kTodoDescriptionId, description.Text());
    RememberShownFields();
    SetPending(false);
}

void TodoListWindow::ShowContextMenu() {
    LPopupMenu menu(nullptr, 0);
    if (GetSelectedListCount(kTodoListId) > 0)
        menu.AppendItemWithShortcut(kCmdEntityDelete, L"Delete item(s)", kCtrlD);
    menu.AppendItemWithShortcut(kCmdEntityNew, L"Create a new item", kCtrlN);
    ShowPopupMenuAtCursor(menu.Root());
}

void TodoListWindow::ShowMenu() {
    if (MainWindow* main = Main())
        main->CommandBar().SelectGroup(1 + int(ViewKind::kTodos));
}
