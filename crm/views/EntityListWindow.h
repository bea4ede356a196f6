#pragma once
// Base of the record views of the main window (the dashboard, accounts, contacts, leads,
// to-dos and events): a list of the records of one kind and the detail controls of the one
// record shown. Every field is saved as its control is left; leaving a record (another row,
// New, another view) first saves what is still pending and is refused while a field is not
// valid. The selection of the list is followed 200 ms after its last change, so quick
// keyboard scrolling does not load every record on the way.

#include "crm/main/MainView.h"
#include "quarn/threads/LOneShotTimer.h"
#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/pages/LScrollPage.h"

#include <string>
#include <vector>

class BusinessOptions;
class LListSorter;
class LPopupMenu;

// The related lists a window may keep (the index into RelatedListId).
enum RelatedListKind {
    kRelatedNotesList = 0,
    kRelatedTodosList = 1,
    kRelatedEventsList = 2,
    kRelatedContactsList = 3,
};
// The active related tab: 0 contacts, 1 notes, 2 to-dos, 3 events.

// Rows with an even index of every record list are painted in this colour.
constexpr COLORREF kEvenRowColor = RGB(240, 248, 255);
constexpr COLORREF kListWindowBackground = RGB(224, 211, 180);
// The view commands every kind understands.
enum EntityCommand {
    kCmdEntityNew = 1331,
    kCmdEntityDelete = 1332,
    kCmdEntityImportCsv = 1351,
    kCmdEntityExportCsv = 1352,
};
// The timer of the selection sync and its delay.
constexpr UINT_PTR kSelectionTimer = 0;
constexpr UINT kSelectionDelayMs = 200;

class EntityListWindow : public LScrollPage, public LTimerHandler, public MainView {
public:
    explicit EntityListWindow(BusinessOptions* options);
    ~EntityListWindow() override;

    // The main window's side.
    bool CreateView(MainWindow* mainWindow, HWND parent) override;
    HWND ViewWindow() const override { return m_window; }
    bool SavePendingEdit(bool force) override;
    bool OnViewCommand(int commandId, UINT notification) override;
    void UpdateViewControls() override { UpdateControls(); }
    // Scrolls the shown record's row (when the list has it) into view.
    void RevealShownRecord() override;

    // Makes the window font; the kinds create their controls after calling it.
    void OnInitDialog() override;

    void FillList() override = 0;
    void ClearDetail() override = 0;
    // True when nothing is pending or every field saved; false at the first field refused.
    virtual bool SavePending() = 0;
    // Selects the kind's command-bar group.
    virtual void ShowMenu() = 0;
    // Finds the first row whose name contains the text (any case) and selects it.
    virtual bool SelectRecord(const wchar_t* text);
    virtual bool ShowRecord(const wchar_t* text);
    virtual void ExportCsv() {}
    virtual void ImportCsv() {}

    BusinessOptions* Options() const { return m_options; }
    // Null until the main window binds the view.
    MainWindow* Main() const { return m_mainWindow; }
    bool IsPending() const { return m_pending; }
    void SetPending(bool pending) { m_pending = pending; }
    // True while the main window saves without asking (the end of the session): field saves
    // go on past one that is not valid.
    bool IsForcedSave() const { return m_forcedSave; }
    int ActiveRelatedTab() const { return m_activeRelatedTab; }
    void SetActiveRelatedTab(int tab) { m_activeRelatedTab = tab; }
    // -1 where the kind has no such list.
    int RelatedListId(RelatedListKind kind) const { return m_relatedListIds[kind]; }
    HFONT WindowFont() const { return m_font.Handle(); }
    // The main window's filter in lower case ("" for none).
    const wchar_t* FilterText() const;
    // The ids of the record list's selected rows, top to bottom as the list shows them.
    std::vector<std::wstring> SelectedRecordIds() const;
    // A balloon at the record list.
    void ShowRecordListBalloon(const wchar_t* text);
    // Records changed behind the view (an import): the list is filled again and the shown
    // record read again.
    void ReloadRecords();
    // The id of the record shown ("" while none is).
    virtual const wchar_t* ShownId() const = 0;
    // The sort state of a related list (null where the kind has none).
    virtual LListSorter* RelatedSorter(RelatedListKind kind) {
        (void)kind;
        return nullptr;
    }

    // A field save found the shown record gone (deleted by another process): the detail is
    // cleared and the list refilled, as for a record that was never there.
    void OnShownRecordGone();

protected:
    void OnTimer(UINT_PTR id) override;
    // The list the selection sync follows.
    virtual int RecordListId() const = 0;
    // Shows the record when its file exists; a missing file changes nothing.
    virtual void LoadRecord(const wchar_t* id) = 0;

    void SetRelatedListIds(int notes, int todos, int events, int contacts);
    // A report-style record list with its columns, saved widths, sorter and row colours.
    void SetupRecordList(int listId, const LListColumn* columns, const wchar_t* section,
                         LListSorter* sorter, bool explorerStyle);
    // The id in the row's last column into out (260).
    void ReadRowId(int listId, int row, wchar_t* out) const;
    int FindRowById(int listId, const wchar_t* id) const;
    void RestartSelectionTimer();
    // Enables a main-window command in its menu, and on the command bar unless menuOnly.
    void EnableMainCommand(int commandId, bool enable, bool menuOnly);
    // Step 1 of UpdateControls of the record kinds: Delete and Export need a selected row.
    void UpdateRecordCommands();
    // The record list's context menu; detailNoun "account", "contact" or "lead".
    void ShowRecordContextMenu(const wchar_t* detailNoun, int firstDetailCommand);
    // The delete confirmation with the kind's two buttons, naming the one selected record
    // ("Delete \"<name>\"?") or the count of several.
    bool ConfirmDelete(const wchar_t* yes, const wchar_t* no);

private:
    // The first selected row's record is loaded when every pending field saved; else the row
    // of the shown record is selected again.
    void SyncSelection();

    BusinessOptions* m_options;
    LFont m_font;
    int m_activeRelatedTab = 1;
    bool m_pending = false;
    bool m_forcedSave = false;
    MainWindow* m_mainWindow = nullptr;
    int m_relatedListIds[4] = {-1, -1, -1, -1};
};

// The items of a record list's context menu for that many selected rows: New, then with a
// selection Delete, the five detail reports (enabled for one row) and Export, and Import last.
void BuildRecordContextMenu(LPopupMenu& menu, const wchar_t* detailNoun, int firstDetailCommand,
                            int selectedCount);
