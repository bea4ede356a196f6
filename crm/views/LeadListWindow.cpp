#include "crm/views/LeadListWindow.h"

#include "crm/business/BusinessOptions.h"
#include "crm/main/MainWindow.h"
#include "crm/records/LeadConversion.h"
#include "crm/records/RecordDeletes.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/views/ViewParts.h"
#include "quarn/base/TextConvert.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/frame/FrameMenus.h"

#include <commctrl.h>

namespace {

constexpr int kOwnerTypeLead = 3;
// The view number of the CSV part.
constexpr int kLeadCsvView = 2;

const LListColumn kLeadListColumns[] = {
    {L"Lead Name", 26, LVCFMT_LEFT, true},
    {L"", 0, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

const RelatedListSection kRelatedSections[] = {
    {kLeadNotesList, L"Lead Notes List"},
    {kLeadTodosList, L"Lead To-Do List"},
    {kLeadEventsList, L"Lead Event List"},
};

const wchar_t* const kRelatedTabs[] = {L"Notes", L"To-Do", L"Event", nullptr};

const PanelRecordKind kLeadKind = {
    kLeadListId,
    kLeadTabsId,
    kLeadListColumns,
    kLeadListSection,
    kRelatedTabs,
    kRelatedSections,
    3,
    kLeadNotesList,
    kLeadTodosList,
    kLeadEventsList,
    -1,
    kOwnerTypeLead,
    kLeadsTable,
    kLeadView,
    kLeadCsvView,
    1 + int(ViewKind::kLeads),
    kCmdLeadTabChanged,
    kCmdLeadListMenu,
    kCmdLeadSelectionChanged,
    kCmdLeadNotesMenu,
    kCmdLeadOpenAttachment,
    kCmdLeadSelectAttachment,
    kCmdLeadDetailFirst,
    L"lead",
    kLeadFirstNameEdit,
    L"Yes",
    L"No",
    nullptr,
    true,
    false,
};

} // namespace

LeadListWindow::LeadListWindow(BusinessOptions* options)
    : PanelRecordWindow(options, kLeadKind), m_panel(this, options) {}

LeadListWindow::~LeadListWindow() = default;

INT_PTR LeadListWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kChildNotifyBase + kLeadShowMessage) {
        ShowLeadById(wParam);
        return TRUE;
    }
    return EntityListWindow::WindowProc(message, wParam, lParam);
}

int LeadListWindow::PanelHeight(int height) {
    const int panelWanted = DluToPixelsY(16 * 10 + 28 * 2) + 64;
    const int relatedWanted = DluToPixelsY(18 * 2 + 9 * 10) + 36;
    if (height >= panelWanted + relatedWanted)
        return panelWanted;
    return height - (height < relatedWanted ? height : relatedWanted);
}

void LeadListWindow::UpdateControls() {
    PanelRecordWindow::UpdateControls();
    if (Main() && Main()->IsInitialised())
        EnableMainCommand(kCmdLeadConvert, GetSelectedListCount(kLeadListId) == 1, false);
}

void LeadListWindow::OnCommand(WPARAM wParam, UINT notification) {
    if (LOWORD(wParam) == kCmdLeadConvert)
        ConvertShownLead();
    else
        PanelRecordWindow::OnCommand(wParam, notification);
}

void LeadListWindow::ShowListMenu() {
    int selected = GetSelectedListCount(kLeadListId);
    LPopupMenu menu(nullptr, 0);
    BuildRecordContextMenu(menu, L"lead", kCmdLeadDetailFirst, selected);
    if (selected > 0) {
        // After "Delete item(s)".
        InsertMenuW(menu.Root(), 2, MF_BYPOSITION | MF_STRING | (selected == 1 ? 0 : MF_GRAYED),
                    kCmdLeadConvert, L"Convert lead to account and contact");
    }
    ShowPopupMenuAtCursor(menu.Root());
}

void LeadListWindow::LoadPanel(LRecord& record) {
    m_panel.LoadLead(record);
}

void LeadListWindow::OnNewRecordCleared() {
    m_panel.ShowStatus(kLeadStatusNew, false);
}

bool LeadListWindow::DeleteRecord(const wchar_t* id) {
    return DeleteLeadAndRelated(*Options(), id);
}

void LeadListWindow::ShowLeadById(WPARAM number) {
    if (!SavePending())
        return;
    wchar_t id[kRecordIdSize];
    FormatStringW(id, int(kRecordIdSize), L"%d", int(number));
    LoadRecord(id);
    // The row, when the filter lets the list show it.
    SelectListRow(kLeadListId, FindRowById(kLeadListId, ShownId()));
    int row = FindRowById(kLeadListId, ShownId());
    if (row >= 0)
        EnsureListRowVisible(kLeadListId, row);
    UpdateControls();
}

void LeadListWindow::ConvertShownLead() {
    FocusControl(kLeadListId);
    // What was typed last (a company name, say) is what the conversion reads.
    if (!SavePending())
        return;
    wchar_t folder[kRecordIdSize];
    Options()->TableFolder(folder, kLeadsTable);
    wchar_t id[kRecordIdSize];
    CopyStringW(ShownId(), id, kRecordIdSize);
    if (!id[0] || !LRecord::Exists(folder, id))
        return;
    wchar_t status[kRecordIdSize];
    m_panel.ReadStatus(status);
    if (_wcsicmp(status, kLeadStatusConverted) == 0 &&
        !AskYesNoWarning(L"Convert", m_window, kConvertWarningText, L"Convert Warning", L"Cancel"))
        return;
    wchar_t result[kConvertResultSize] = {};
    if (ConvertLead(*Options(), id, result)) {
        m_panel.ShowStatus(kLeadStatusConverted, true);
        ShowOneButtonBox(L"Close", m_window, result, L"Convert Result", TD_INFORMATION_ICON,
                         MB_ICONINFORMATION);
    } else if (result[0]) {
        // The lead could not be read or a record not saved: the user learns that nothing
        // was converted.
        ShowErrorMessageBox(m_window, result, L"Convert Result");
    }
    ViewParts().relatedLists->FillRelatedLists(*this, id, kOwnerTypeLead);
    UpdateControls();
}
