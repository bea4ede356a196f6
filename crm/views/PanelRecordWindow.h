#pragma once
// Base of the record views that show the record beside its list in a property panel, with
// the tabs of its related lists under the panel (accounts, contacts and leads): the record
// list and its name filter, loading, creating and deleting records, the related tabs and
// their Add, Edit and Delete buttons.

#include "crm/reports/ReportCommands.h"
#include "crm/views/EntityListWindow.h"
#include "crm/views/EntityPropertyPanel.h"
#include "crm/views/RecordListSorter.h"
#include "quarn/ui/LBackgroundPainter.h"

// One related list and the settings section of its column widths.
struct RelatedListSection {
    int listId;
    const wchar_t* section;
};

// What sets one kind's window apart from the others.
struct PanelRecordKind {
    int listId;
    int tabsId;
    const LListColumn* listColumns;
    const wchar_t* listSection;
    // The captions of the related tabs, null-terminated.
    const wchar_t* const* tabs;
    const RelatedListSection* related;
    int relatedCount;
    // The related list ids in RelatedListKind order; -1 where the kind has none.
    int notesList, todosList, eventsList, contactsList;
    int ownerType;
    const wchar_t* table;
    ReportView reportView;
    int csvView;
    int commandGroup;
    int cmdTabChanged, cmdListMenu, cmdSelectionChanged;
    int cmdNotesMenu, cmdOpenAttachment, cmdSelectAttachment;
    // The first of the five detail report commands, and the noun the context menu names.
    int cmdDetailFirst;
    const wchar_t* noun;
    // The panel control that gets the focus for a new record.
    int firstEditId;
    // The delete confirmation's two buttons, and the error for failed deletes ("%d" the
    // count; null where failures are not reported).
    const wchar_t* deleteYes;
    const wchar_t* deleteNo;
    const wchar_t* deleteErrorFormat;
    // Ids that are not a plain record id are refused before the store is asked.
    bool checkRecordId;
    // With no record shown, the first row of the filled list is selected (and so shown).
    bool showFirstRow;
};

class PanelRecordWindow : public EntityListWindow {
public:
    PanelRecordWindow(BusinessOptions* options, const PanelRecordKind& kind);
    ~PanelRecordWindow() override;

    void OnInitDialog() override;
    void OnDestroy() override;
    void UpdateControls() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    void Layout(int originX, int originY, int clientWidth, int clientHeight) override;

    void FillList() override;
    void ClearDetail() override;
    bool SavePending() override;
    void ShowMenu() override;
    void ExportCsv() override;
    void ImportCsv() override;
    const wchar_t* ShownId() const override;
    LListSorter* RelatedSorter(RelatedListKind kind) override;

    // Selects the row whose name is exactly the text (case-sensitive) and moves the focus to
    // the list; false when there is none.
    bool SelectByName(const wchar_t* name);
    // After the name was saved: a new record's row is appended and selected, a renamed one's
    // name changes.
    void UpdateListRow(bool added, const wchar_t* id, const wchar_t* name);

    LListSorter& ListSorter() { return m_listSorter; }

protected:
    int RecordListId() const override { return m_kind.listId; }
    void LoadRecord(const wchar_t* id) override;

    virtual EntityPropertyPanel& DetailPanel() = 0;
    const EntityPropertyPanel& DetailPanel() const {
        return const_cast<PanelRecordWindow*>(this)->DetailPanel();
    }
    // The kind's panel shows the opened record.
    virtual void LoadPanel(LRecord& record) = 0;
    // Deletes one record with what belongs to it; false when it failed.
    virtual bool DeleteRecord(const wchar_t* id) = 0;
    // The height of the panel in a right-hand area that high; the related area gets the rest.
    virtual int PanelHeight(int height) = 0;
    // Refills the panel's choice lists before the detail is cleared.
    virtual void RefillPanelLists() {}
    // A new record's detail was cleared.
    virtual void OnNewRecordCleared() {}
    // A related list's command ran.
    virtual void OnRelatedCommandDone() {}
    virtual void ShowListMenu();

    const PanelRecordKind& Kind() const { return m_kind; }

private:
    void NewRecord();
    void DeleteSelectedRecords();
    bool RunReportCommand(UINT command);

    const PanelRecordKind& m_kind;
    LBackgroundPainter m_background;
    LListSorter m_listSorter;
    LListSorter m_contactsSorter;
    LListSorter m_notesSorter;
    RecordListSorter m_todosSorter;
    RecordListSorter m_eventsSorter;
};
