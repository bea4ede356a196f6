#pragma once
// The event (calendar note) view of the main window: every event of "CalendarNotes" in the
// list at the top, the shown event's fields below it. Reminders are kept in two fields: the
// minutes the user typed ("CalendarNoteReminderDisplay") and the minutes that still fire
// ("CalendarNoteReminder", 0 for a start in the past, -1 once removed).

#include "crm/views/ItemListWindow.h"
#include "crm/views/RecordListSorter.h"

#include <ctime>

// Controls of the event view.
enum EventControl {
    kEventTopicId = 3001,
    kEventTypeId = 3003,
    kEventOwnerId = 3005,
    kEventStatusId = 3007,
    kEventReferTypeId = 3009,
    kEventReferNameId = 3011,
    kEventDurationId = 3013,
    kEventStartId = 3015,
    kEventReminderId = 3017,
    kEventDescriptionId = 3019,
    kEventListId = 3020,
};

// Commands of the event view.
enum EventCommand {
    kCmdEventContextMenu = 2000,
    kCmdEventSelectionChanged = 2001,
    kCmdEventRemoveReminder = 2002,
    kCmdEventSaveTopic = 2021,
    kCmdEventSaveDescription = 2022,
    kCmdEventSaveType = 2023,
    kCmdEventSaveStatus = 2024,
    kCmdEventSaveOwner = 2025,
    kCmdEventSaveDuration = 2026,
    kCmdEventSaveStart = 2027,
    kCmdEventSaveReminder = 2028,
    kCmdEventSaveReferType = 2029,
    kCmdEventSaveReferName = 2030,
};

// Columns of the event list.
enum EventColumn {
    kEventColTopic = 0,
    kEventColDescription,
    kEventColType,
    kEventColStatus,
    kEventColOwner,
    kEventColDuration,
    kEventColStart,
    kEventColReminder,
    kEventColReferType,
    kEventColReferName,
    kEventColId,
};

// The show message of the event view: WM_APP + 200 + 2001.
constexpr int kEventShowMessage = 2001;

// Stores the reminder minutes typed for an event: both fields get the number (an empty text
// is 0), but a start time earlier than now leaves nothing to fire (CalendarNoteReminder 0).
void StoreEventReminder(LRecord& event, const wchar_t* text, time_t now);
// "Remove reminder": both fields -1.
void RemoveEventReminder(LRecord& event);

class EventListWindow : public ItemListWindow {
public:
    explicit EventListWindow(BusinessOptions* options);
    ~EventListWindow() override;

    void OnCommand(WPARAM wParam, UINT notification) override;
    void Layout(int originX, int originY, int clientWidth, int clientHeight) override;

    void FillList() override;
    void ClearDetail() override;
    void ShowMenu() override;

    // The clock of the reminder rule (tests set their own).
    void SetClock(time_t (*clock)(time_t*)) { m_clock = clock; }

protected:
    void LoadRecord(const wchar_t* id) override;

private:
    void CreateControls() override;
    void NewEvent();
    void ShowContextMenu();
    void RemoveReminder();
    // Refills the owner combo with the own company's contacts and shows the text.
    void FillOwnerCombo(const wchar_t* text);
    bool RunSave(int command) override;
    // The two pickers as their saves write them; the rest as the kind's fields.
    bool ReadField(int controlId, std::wstring& out) const override;
    bool SaveTopic();
    bool SaveOwner();
    // The start and, with it, the reminder; a picker without a date a record can keep is
    // refused with a balloon.
    bool SaveStart();
    bool SaveReminder();

    RecordListSorter m_sorter;
    time_t (*m_clock)(time_t*) = time;
};
