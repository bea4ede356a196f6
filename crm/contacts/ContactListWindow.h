#pragma once
// The contact view of the main window: the contacts of the active business by full name, the
// property panel of the contact shown, and under it the tabs of its notes, to-dos and events.

#include "crm/contacts/ContactPropertyPanel.h"
#include "crm/views/PanelRecordWindow.h"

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

class ContactListWindow : public PanelRecordWindow {
public:
    explicit ContactListWindow(BusinessOptions* options);
    ~ContactListWindow() override;

    ContactPropertyPanel& Panel() { return m_panel; }

protected:
    EntityPropertyPanel& DetailPanel() override { return m_panel; }
    void LoadPanel(LRecord& record) override;
    bool DeleteRecord(const wchar_t* id) override;
    int PanelHeight(int height) override;
    void RefillPanelLists() override;

private:
    ContactPropertyPanel m_panel;
};

// The contact list's columns: the full name and the hidden id.
extern const LListColumn kContactListColumns[];
