#pragma once
// The lead view of the main window: the leads of the active business by full name, the
// property panel of the lead shown, under it the tabs of its notes, to-dos and events, and
// the command that converts the lead into an account and a contact.

#include "crm/views/LeadPropertyPanel.h"
#include "crm/views/PanelRecordWindow.h"

enum LeadWindowControl {
    kLeadTabsId = 3045,
    kLeadNotesList = 3046,
    kLeadTodosList = 3047,
    kLeadEventsList = 3048,
    kLeadListId = 3051,
};

enum LeadWindowCommand {
    kCmdLeadConvert = 1333,
    kCmdLeadTabChanged = 2000,
    kCmdLeadListMenu = 2001,
    kCmdLeadDetailFirst = 2004, // 2004 to 2008: print, preview, e-mail, fax, PDF
    kCmdLeadNotesMenu = 2009,
    kCmdLeadOpenAttachment = 2010,
    kCmdLeadSelectAttachment = 2011,
    kCmdLeadSelectionChanged = 2012,
};

// The show message of the lead view: WM_APP + 200 + 2002.
constexpr int kLeadShowMessage = 2002;
constexpr wchar_t kLeadListSection[] = L"Lead List";

constexpr wchar_t kConvertWarningText[] =
    L"Converted lead status detected. Are you sure you want to convert this lead? Some "
    L"information may be overwritten or duplicated if you proceed.";

class LeadListWindow : public PanelRecordWindow {
public:
    explicit LeadListWindow(BusinessOptions* options);
    ~LeadListWindow() override;

    void UpdateControls() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The show message: the lead of that number, even when the filter hides its row.
    void ShowLeadById(WPARAM number);
    // Convert (1333): the pending edit is saved first, so a company just typed is used.
    void ConvertShownLead();

    LeadPropertyPanel& Panel() { return m_panel; }

protected:
    EntityPropertyPanel& DetailPanel() override { return m_panel; }
    void LoadPanel(LRecord& record) override;
    bool DeleteRecord(const wchar_t* id) override;
    int PanelHeight(int height) override;
    void OnNewRecordCleared() override;
    void OnRelatedCommandDone() override { UpdateControls(); }
    void ShowListMenu() override;

private:
    LeadPropertyPanel m_panel;
};
