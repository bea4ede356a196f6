#include "crm/views/EventListWindow.h"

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
#include "quarn/base/DateTimeText.h"
#include "quarn/base/LString.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecordIterator.h"
#include "quarn/ui/lists/LListRows.h"
#include "quarn/ui/frame/FrameMenus.h"

#include <commctrl.h>

namespace {

constexpr wchar_t kEventListSection[] = L"AllEventList";
constexpr wchar_t kPlannedStatus[] = L"Planned";

const LListColumn kEventColumns[] = {
    {L"Topic", 15, LVCFMT_LEFT, false},
    {L"Description", 13, LVCFMT_LEFT, true},
    {L"Type", 8, LVCFMT_LEFT, false},
    {L"Status", 10, LVCFMT_LEFT, false},
    {L"Owner", 8, LVCFMT_LEFT, false},
    {L"Duration", 8, LVCFMT_LEFT, false},
    {L"Start", 17, LVCFMT_LEFT, false},
    {L"Reminder", 9, LVCFMT_LEFT, false},
    {L"Refer to Type", 8, LVCFMT_LEFT, false},
    {L"Refer to Name", 15, LVCFMT_LEFT, false},
    {L"", 0, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

const ItemField kEventFields[] = {
    {kEventTopicId, FieldRead::kTrimmed},    {kEventTypeId, FieldRead::kShown},
    {kEventOwnerId, FieldRead::kShown},      {kEventStatusId, FieldRead::kShown},
    {kEventReferTypeId, FieldRead::kShown},  {kEventReferNameId, FieldRead::kShown},
    {kEventReminderId, FieldRead::kTrimmed}, {kEventDescriptionId, FieldRead::kWhole},
};

// SavePending's order.
const int kEventSaveOrder[] = {
    kCmdEventSaveTopic,     kCmdEventSaveDescription, kCmdEventSaveType,     kCmdEventSaveStart,
    kCmdEventSaveDuration,  kCmdEventSaveOwner,       kCmdEventSaveReminder, kCmdEventSaveStatus,
    kCmdEventSaveReferType, kCmdEventSaveReferName,
};

const ItemKind kEventKind = {
    kCalendarNotesTable,
    kCalendarNoteRelatedToType,
    kCalendarNoteRelatedToID,
    3000,
    3019,
    kEventListId,
    kEventShowMessage,
    L"Please enter topic before entering any other details.",
    kEventListSection,
    kEventSaveOrder,
    int(sizeof kEventSaveOrder / sizeof kEventSaveOrder[0]),
    kEventFields,
    int(sizeof kEventFields / sizeof kEventFields[0]),
};

constexpr UINT kCtrlN = 0x2004E;
constexpr UINT kCtrlD = 0x20044;

void FillChoiceCombo(LWindow& window, int id, const ChoiceList& choices) {
    LStringList items;
    FillChoiceList(items, choices);
    window.ClearComboBox(id);
    window.FillComboBox(id, items.Items());
}

// Seconds since midnight of an "HH:MM" text (0 for anything else).
int DurationSeconds(const wchar_t* text) {
    int hours = 0;
    int minutes = 0;
    if (swscanf(text, L"%d:%d", &hours, &minutes) != 2)
        return 0;
    return (hours % 24) * 3600 + (minutes % 60) * 60;
}

// A stored "YYYY-MM-DD HH:MM:SS" as a time value; 0 for none.
time_t ReadStartTime(const wchar_t* text) {
    wchar_t date[kRecordIdSize];
    CopyStringW(text, date, kRecordIdSize);
    const wchar_t* time = L"";
    if (wchar_t* blank = wcschr(date, L' ')) {
        *blank = 0;
        time = blank + 1;
    }
    time_t value = 0;
    if (!date[0] || !ParseDateAndTime(date, &value, time))
        return 0;
    return value;
}

} // namespace

void StoreEventReminder(LRecord& event, const wchar_t* text, time_t now) {
    int minutes = _wtoi(text);
    event.SetInt(kCalendarNoteReminderDisplay, minutes);
    event.SetInt(kCalendarNoteReminder, minutes);
    wchar_t start[kRecordIdSize];
    time_t when = ReadStartTime(event.GetString(start, kCalendarNoteDateTimeStart, L""));
    // A reminder for a start that is past does not fire.
    if (when != 0 && when < now)
        event.SetInt(kCalendarNoteReminder, 0);
}

void RemoveEventReminder(LRecord& event) {
    event.SetInt(kCalendarNoteReminder, -1);
    event.SetInt(kCalendarNoteReminderDisplay, -1);
}

EventListWindow::EventListWindow(BusinessOptions* options)
    : ItemListWindow(options, kEventKind), m_sorter(0) {
    AddListSorterColumn(m_sorter, kEventColReminder);
}

EventListWindow::~EventListWindow() = default;

void EventListWindow::CreateControls() {
    SetupRecordList(kEventListId, kEventColumns, kEventListSection, &m_sorter, false);
    ForwardListSelectionAsCommand(kEventListId, kCmdEventSelectionChanged);
    ForwardRightClickAsCommand(kEventListId, kCmdEventContextMenu);

    CreateLabel(3000, L"Topic:");
    CreateEdit(kEventTopicId, 0);
    CreateLabel(3002, L"Type:");
    CreateDropDownList(kEventTypeId);
    FillChoiceCombo(*this, kEventTypeId, kEventTypes);
    CreateLabel(3004, L"Owner:");
    CreateDropDownCombo(kEventOwnerId);
    CreateLabel(3006, L"Status:");
    CreateDropDownList(kEventStatusId);
    FillChoiceCombo(*this, kEventStatusId, kEventStatuses);
    CreateLabel(3008, L"Refer to Type:");
    CreateDropDownList(kEventReferTypeId);
    static const wchar_t* const kReferTypes[] = {L"", L"Account", L"Contact", L"Lead", nullptr};
    FillComboBox(kEventReferTypeId, kReferTypes);
    CreateLabel(3010, L"Refer to Name:");
    CreateDropDownList(kEventReferNameId);
    CreateLabel(3014, L"Start Date Time:");
    CreateChildControl(kEventStartId, DATETIMEPICK_CLASSW, L"",
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_UPDOWN, 0);
    DateTime_SetFormat(Item(kEventStartId), L"yyyy'-'MM'-'dd' 'HH':'mm':'ss");
    CreateLabel(3016, L"Reminder Time (Minutes):");
    CreateEdit(kEventReminderId, ES_NUMBER);
    CreateLabel(3012, L"Duration (HH:MM):");
    CreateChildControl(kEventDurationId, DATETIMEPICK_CLASSW, L"",
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_UPDOWN | DTS_TIMEFORMAT, 0);
    DateTime_SetFormat(Item(kEventDurationId), L"HH':'mm");
    CreateLabel(3018, L"Description:");
    CreateMultilineEdit(kEventDescriptionId);

    ForwardCommandNotification(kEventTopicId, EN_KILLFOCUS, kCmdEventSaveTopic);
    ForwardCommandNotification(kEventDescriptionId, EN_KILLFOCUS, kCmdEventSaveDescription);
    ForwardCommandNotification(kEventTypeId, CBN_SELCHANGE, kCmdEventSaveType);
    ForwardCommandNotification(kEventStatusId, CBN_SELCHANGE, kCmdEventSaveStatus);
    ForwardCommandNotification(kEventOwnerId, CBN_KILLFOCUS, kCmdEventSaveOwner);
    ForwardNotifyAsCommand(kEventDurationId, DTN_DATETIMECHANGE, kCmdEventSaveDuration);
    ForwardNotifyAsCommand(kEventStartId, DTN_DATETIMECHANGE, kCmdEventSaveStart);
    ForwardCommandNotification(kEventReminderId, EN_KILLFOCUS, kCmdEventSaveReminder);
    ForwardCommandNotification(kEventReferTypeId, CBN_SELCHANGE, kCmdEventSaveReferType);
    ForwardCommandNotification(kEventReferNameId, CBN_SELCHANGE, kCmdEventSaveReferName);

    SetComboSelection(kEventReferTypeId, 0);
    FillReferToNames(kRelatedAccount, true);
    SetTimePickerSeconds(0, kEventDurationId);
    SetDatePickerTime(m_clock(nullptr), kEventStartId);
    FillOwnerCombo(L"");
    SortListViewByColumn(&m_sorter);
}

void EventListWindow::Layout(int, int, int width, int height) {
    int listHeight = ListHeight(height);
    MoveListAndFitColumns(kEventListId, kEventColumns, 0, 0, width, listHeight);
    int row = DluToPixelsY(10) + 8;
    int top = listHeight + DluToPixelsY(4);
    PlaceGridRow(top, width, 3000, kEventTopicId, 3002, kEventTypeId);
    PlaceGridRow(top += row, width, 3004, kEventOwnerId, 3006, kEventStatusId);
    PlaceGridRow(top += row, width, 3008, kEventReferTypeId, 3010, kEventReferNameId);
    PlaceGridRow(top += row, width, 3014, kEventStartId, 3016, kEventReminderId);
    PlaceGridRow(top += row, width, 3018, 0, 3012, kEventDurationId);
    top += row;
    int margin = DluToPixelsX(7);
    int boxHeight = DluToPixelsY(30);
    if (top + boxHeight > height - 4)
        boxHeight = height - 4 - top;
    MoveControl(kEventDescriptionId, margin, top, width - 2 * margin,
                boxHeight > 0 ? boxHeight : 0);
}

void EventListWindow::OnCommand(WPARAM wParam, UINT notification) {
    int command = LOWORD(wParam);
    if (command >= kCmdEventSaveTopic && command <= kCmdEventSaveReferName) {
        RunSave(command);
        return;
    }
    switch (command) {
    case kCmdEntityNew:
        NewEvent();
        break;
    case kCmdEntityDelete:
        DeleteSelectedItems(L"Delete", L"No");
        break;
    case kCmdEventContextMenu:
        ShowContextMenu();
        break;
    case kCmdEventSelectionChanged:
        RestartSelectionTimer();
        break;
    case kCmdEventRemoveReminder:
        RemoveReminder();
        break;
    default: {
        WindowListRows rows(*this, kEventListId);
        ReportViewContext context = {m_window, Options(), &rows, kEventColId};
        if (HandleReportCommand(kEventView, UINT(command), context))
            break;
        ItemListWindow::OnCommand(wParam, notification);
        return;
    }
    }
    UpdateControls();
}

bool EventListWindow::RunSave(int command) {
    switch (command) {
    case kCmdEventSaveTopic:
        return SaveTopic();
    case kCmdEventSaveDescription:
        return SaveReadField(kEventDescriptionId, true, kCalendarNoteDescription,
                             kEventColDescription);
    case kCmdEventSaveType:
        return SaveReadField(kEventTypeId, false, kCalendarNoteType, kEventColType);
    case kCmdEventSaveStatus:
        return SaveReadField(kEventStatusId, true, kCalendarNoteStatus, kEventColStatus);
    case kCmdEventSaveOwner:
        return SaveOwner();
    case kCmdEventSaveDuration:
        return SaveReadField(kEventDurationId, false, kCalendarNoteDuration, kEventColDuration);
    case kCmdEventSaveStart:
        return SaveStart();
    case kCmdEventSaveReminder:
        return SaveReminder();
    case kCmdEventSaveReferType:
        return SaveReferType(kEventColReferType, true);
    case kCmdEventSaveReferName:
        return SaveReferName(kEventColReferName);
    default:
        return true;
    }
}

bool EventListWindow::SaveTopic() {
    wchar_t topic[kRecordIdSize];
    GetControlTextTrimmed(kEventTopicId, topic);
    if (!topic[0]) {
        if (!IsShowingItem())
            return true;
        ShowBalloonTip(kEventTopicId, L"Empty topic not allowed. Please enter a valid topic.",
                       TTI_WARNING, L"Invalid Topic");
        return false;
    }
    if (IsShowingItem())
        return SaveStringField(kEventTopicId, false, kCalendarNoteName, topic, kEventColTopic);
    if (!CreateItem(kCalendarNoteName, topic))
        return false;
    SetPending(false);
    SetShownRowCell(kEventColTopic, topic);
    // The new event keeps its start time, reminder and the status it shows ("Planned" after
    // New), so that its reminder fires and the dashboard lists it.
    SaveStart();
    SaveReadField(kEventStatusId, true, kCalendarNoteStatus, kEventColStatus);
    return true;
}

bool EventListWindow::ReadField(int controlId, std::wstring& out) const {
    wchar_t text[32] = {};
    if (controlId == kEventDurationId) {
        SYSTEMTIME when = {};
        if (DateTime_GetSystemtime(Item(kEventDurationId), &when) == GDT_VALID)
            FormatStringW(text, 32, L"%.2d:%.2d", int(when.wHour), int(when.wMinute));
    } else if (controlId == kEventStartId) {
        // Empty when the picker holds no date a record can keep.
        FormatDateTimeText(time_t(GetDatePickerTime(kEventStartId)), text);
    } else {
        return ItemListWindow::ReadField(controlId, out);
    }
    out = text;
    return true;
}

bool EventListWindow::SaveOwner() {
    std::wstring owner;
    ReadField(kEventOwnerId, owner);
    if (IsShowingItem() && !IsLoadedText(kEventOwnerId, owner.c_str()) && !owner.empty() &&
        AddOwnCompanyContact(*Options(), owner.c_str()))
        FillOwnerCombo(owner.c_str());
    return SaveStringField(kEventOwnerId, true, kCalendarNoteAssignedTo, owner.c_str(),
                           kEventColOwner);
}

bool EventListWindow::SaveStart() {
    if (!IsShowingItem())
        return true;
    std::wstring start;
    ReadField(kEventStartId, start);
    if (start.empty()) {
        ShowBalloonTip(kEventStartId, L"Please enter a valid start date and time.", TTI_WARNING,
                       L"Invalid Start Date Time");
        return false;
    }
    if (IsLoadedText(kEventStartId, start.c_str())) {
        SetPending(false);
        return true;
    }
    // The reminder depends on whether the start is past: both are written together.
    std::wstring reminder;
    ReadField(kEventReminderId, reminder);
    time_t now = m_clock(nullptr);
    auto write = [&](LRecord& event) {
        event.SetString(kCalendarNoteDateTimeStart, start.c_str());
        StoreEventReminder(event, reminder.c_str(), now);
    };
    if (!WriteField(kEventStartId, start.c_str(), write, kEventColStart))
        return false;
    if (IsShowingItem()) {
        RememberLoaded(kEventReminderId, reminder.c_str());
        SetShownRowCell(kEventColReminder, reminder.c_str());
    }
    return true;
}

bool EventListWindow::SaveReminder() {
    std::wstring text;
    ReadField(kEventReminderId, text);
    time_t now = m_clock(nullptr);
    return SaveField(
        kEventReminderId, true, text.c_str(),
        [&](LRecord& event) { StoreEventReminder(event, text.c_str(), now); }, kEventColReminder);
}

void EventListWindow::RemoveReminder() {
    FocusControl(kEventListId);
    wchar_t folder[kRecordIdSize];
    if (!IsShowingItem() || !LRecord::Exists(TableFolder(folder), ShownId()))
        return;
    SetControlText(kEventReminderId, L"");
    WriteField(kEventReminderId, L"", RemoveEventReminder, kEventColReminder);
}

void EventListWindow::FillOwnerCombo(const wchar_t* text) {
    LStringList names;
    ListOwnCompanyContactNames(*Options(), names);
    ClearComboBox(kEventOwnerId);
    FillComboBox(kEventOwnerId, names.Items());
    SetWindowTextW(Item(kEventOwnerId), text);
}

void EventListWindow::FillList() {
    // Each row names its owner: the owners' tables are read once for the whole list.
    RecordNamesRefresh refresh;
    LListRows rows(kEventColId + 1);
    int shownIndex = -1;
    wchar_t folder[kRecordIdSize];
    TableFolder(folder);
    const wchar_t* filter = FilterText();
    wchar_t topic[kRecordIdSize];
    wchar_t type[kRecordIdSize], status[kRecordIdSize], owner[kRecordIdSize];
    wchar_t duration[kRecordIdSize], start[kRecordIdSize], reminder[16];
    wchar_t referId[kRecordIdSize], referName[kRecordIdSize];
    LString description;
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        const LRecord& event = it.current;
        event.GetString(topic, kCalendarNoteName, L"");
        if (!NameMatchesFilter(topic, filter))
            continue;
        event.GetLString(kCalendarNoteDescription, description);
        event.GetString(type, kCalendarNoteType, L"");
        event.GetString(status, kCalendarNoteStatus, L"");
        event.GetString(owner, kCalendarNoteAssignedTo, L"");
        event.GetString(duration, kCalendarNoteDuration, L"00:00");
        event.GetString(start, kCalendarNoteDateTimeStart, L"");
        int minutes = event.GetInt(kCalendarNoteReminderDisplay, -1);
        reminder[0] = 0;
        if (minutes >= 0)
            FormatStringW(reminder, 16, L"%d", minutes);
        int referType = event.GetInt(kCalendarNoteRelatedToType, 0);
        event.GetString(referId, kCalendarNoteRelatedToID, L"");
        GetRelatedItemName(*Options(), referType, referId, referName);
        int index = rows.Add({topic, ListCellText(description.Text()).c_str(), type, status, owner, duration, start,
                              reminder, GetRelatedTypeName(referType), referName, event.Id()});
        if (IsShowingItem() && wcscmp(event.Id(), ShownId()) == 0)
            shownIndex = index;
    }
    int shownRow = rows.ShowSorted(m_sorter, shownIndex);
    if (shownRow >= 0)
        SelectListRow(kEventListId, shownRow);
    wchar_t assigned[kRecordIdSize] = {};
    if (IsShowingItem()) {
        LRecord event;
        if (event.Open(ShownId(), folder))
            event.GetString(assigned, kCalendarNoteAssignedTo, L"");
    }
    FillOwnerCombo(assigned);
    UpdateControls();
}

void EventListWindow::ClearDetail() {
    ClearItemDetail();
    SetControlText(kEventReminderId, L"");
    SetControlText(kEventDescriptionId, L"");
    SetComboSelection(kEventTypeId, -1);
    SetComboSelection(kEventStatusId, -1);
    SetComboSelection(kEventOwnerId, -1);
    SetWindowTextW(Item(kEventOwnerId), L"");
    SetTimePickerSeconds(0, kEventDurationId);
    SetDatePickerTime(m_clock(nullptr), kEventStartId);
    SetPending(false);
}

void EventListWindow::NewEvent() {
    if (!SavePending())
        return;
    FillOwnerCombo(L"");
    StartNewItem();
    SelectComboString(kEventStatusId, kPlannedStatus);
}

void EventListWindow::LoadRecord(const wchar_t* id) {
    wchar_t folder[kRecordIdSize];
    TableFolder(folder);
    LRecord event;
    if (!IsSafeRecordId(id) || !LRecord::Exists(folder, id) || !event.Open(id, folder))
        return;
    ClearDetail();
    SetShownId(id);
    wchar_t text[kRecordIdSize];
    SetControlText(kEventTopicId, event.GetString(text, kCalendarNoteName, L""));
    FillOwnerCombo(event.GetString(text, kCalendarNoteAssignedTo, L""));
    SetTimePickerSeconds(DurationSeconds(event.GetString(text, kCalendarNoteDuration, L"00:00")),
                         kEventDurationId);
    if (time_t start = ReadStartTime(event.GetString(text, kCalendarNoteDateTimeStart, L"")))
        SetDatePickerTime(start, kEventStartId);
    int minutes = event.GetInt(kCalendarNoteReminderDisplay, -1);
    text[0] = 0;
    if (minutes >= 1)
        FormatStringW(text, 16, L"%d", minutes);
    SetControlText(kEventReminderId, text);
    SelectComboString(kEventTypeId, event.GetString(text, kCalendarNoteType, L""));
    SelectComboString(kEventStatusId, event.GetString(text, kCalendarNoteStatus, L""));
    LoadReferTo(event);
    LString description;
    event.GetLString(kCalendarNoteDescription, description);
    SetControlText(kEventDescriptionId, description.Text());
    RememberShownFields();
    SetPending(false);
}

void EventListWindow::ShowContextMenu() {
    int selected = GetSelectedListCount(kEventListId);
    LPopupMenu menu(nullptr, 0);
    menu.AppendItemWithShortcut(kCmdEntityNew, L"Create a new item", kCtrlN);
    if (selected > 0) {
        menu.AppendItemWithShortcut(kCmdEntityDelete, L"Delete item(s)", kCtrlD);
        wchar_t cell[16] = {};
        GetListItemText(kEventListId, GetSelectedListRow(kEventListId), kEventColReminder, cell);
        bool removable = selected == 1 && cell[0] && wcscmp(cell, L"0") != 0;
        menu.AppendItem(kCmdEventRemoveReminder, L"Remove reminder",
                        MF_STRING | (removable ? MF_ENABLED : MF_GRAYED));
    }
    ShowPopupMenuAtCursor(menu.Root());
}

void EventListWindow::ShowMenu() {
    if (MainWindow* main = Main())
        main->CommandBar().SelectGroup(1 + int(ViewKind::kEvents));
}
