#pragma once
// The to-do view of the main window: every to-do of "Todos" in the list at the top, the shown
// to-do's fields below it.

#include "crm/views/ItemListWindow.h"
#include "crm/views/RecordListSorter.h"

// Controls of the to-do view.
enum TodoControl {
    kTodoTaskId = 3001,
    kTodoDescriptionId = 3003,
    kTodoStatusId = 3005,
    kTodoPriorityId = 3007,
    kTodoReferTypeId = 3009,
    kTodoReferNameId = 3011,
    kTodoListId = 3012,
};

// Commands of the to-do view.
enum TodoCommand {
    kCmdTodoContextMenu = 2000,
    kCmdTodoSelectionChanged = 2001,
    kCmdTodoSaveTask = 2021,
    kCmdTodoSaveDescription = 2022,
    kCmdTodoSaveStatus = 2023,
    kCmdTodoSavePriority = 2024,
    kCmdTodoSaveReferType = 2025,
    kCmdTodoSaveReferName = 2026,
};

// Columns of the to-do list.
enum TodoColumn {
    kTodoColTask = 0,
    kTodoColDescription,
    kTodoColStatus,
    kTodoColPriority,
    kTodoColReferType,
    kTodoColReferName,
    kTodoColId,
};

// The show message of the to-do view: WM_APP + 200 + 2000.
constexpr int kTodoShowMessage = 2000;

// The priority a text stands for: its integer value, negative values 0.
int ParseTodoPriority(const wchar_t* text);

class TodoListWindow : public ItemListWindow {
public:
    explicit TodoListWindow(BusinessOptions* options);
    ~TodoListWindow() override;

    void OnCommand(WPARAM wParam, UINT notification) override;
    void Layout(int originX, int originY, int clientWidth, int clientHeight) override;

    void FillList() override;
    void ClearDetail() override;
    void ShowMenu() override;

protected:
    void LoadRecord(const wchar_t* id) override;

private:
    void CreateControls() override;
    void ShowContextMenu();
    bool RunSave(int command) override;
    bool SaveTask();
    bool SavePriority();

    RecordListSorter m_sorter;
};
