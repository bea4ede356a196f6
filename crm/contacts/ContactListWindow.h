#pragma once
// The contact view of the main window: the contacts of the active business by full name, the
// property panel of the contact shown, and under it the tabs of its notes, to-dos and events.

#include "crm/contacts/ContactPropertyPanel.h"
#include "crm/views/EntityListWindow.h"
#include "crm/views/RecordListSorter.h"
#include "quarn/ui/LBackgroundPainter.h"

enum ContactWindowControl {
    kContactListId = 3041,
    kContactTabsId = 3035,
    kContactNotesList = 3036,
    kContactTodosList = 3037,
    kContactEventsList = 3038,
};

enum ContactWindowCommand {
    kCmdContactTabChanged = 2000,
    kCmdContactListMenu = 2001,
    kCmdContactDetailFirst = 2004, // 2004 to 2008: print, preview, e-mail, fax, PDF
    kCmdContactNotesMenu = 2009,
    kCmdContactOpenAttachment = 2010,
    kCmdContactSelectAttachment = 2011,
    kCmdContactSelectionChanged = 2012,
};

constexpr int kContactCommandGroup = 3;
constexpr wchar_t kContactListSection[] = L"Contact List";

class ContactListWindow : public EntityListWindow {
public:
    explicit ContactListWindow(BusinessOptions* options);
    ~ContactListWindow() override;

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
    const wchar_t* ShownId() const override { return m_panel.ShownId(); }
    LListSorter* RelatedSorter(RelatedListKind kind) override;

    // Selects the row whose name is exactly the text and moves the focus to the list; false
    // when there is none.
    bool SelectByName(const wchar_t* name);
    // After the name was saved: a new contact's row is appended and selected, a renamed one's
    // name changes.
    void UpdateListRow(bool added, const wchar_t* id, const wchar_t* name);

    ContactPropertyPanel& Panel() { return m_panel; }

protected:
    int RecordListId() const override { return kContactListId; }
    void LoadRecord(const wchar_t* id) override;

private:
    void NewContact();
    void DeleteSelectedContacts();
    bool RunReportCommand(UINT command);

    LBackgroundPainter m_background;
    ContactPropertyPanel m_panel;
    LListSorter m_listSorter;
    LListSorter m_notesSorter;
    RecordListSorter m_todosSorter;
    RecordListSorter m_eventsSorter;
};

// The contact list's columns: the full name and the hidden id.
extern const LListColumn kContactListColumns[];
