#include "crm/views/HomePage.h"

#include "crm/business/BusinessOptions.h"
#include "crm/main/MainWindow.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecordIterator.h"

#include <commctrl.h>

namespace {

const LListColumn kTodoColumns[] = {
    {L"", 1, LVCFMT_LEFT, false},
    {L"Task", 35, LVCFMT_LEFT, true},
    {L"Status", 9, LVCFMT_LEFT, false},
    {L"Priority", 9, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

const LListColumn kCalendarColumns[] = {
    {L"", 1, LVCFMT_LEFT, false},      {L"Date", 18, LVCFMT_LEFT, false},
    {L"Topic", 20, LVCFMT_LEFT, true}, {L"Status", 8, LVCFMT_LEFT, false},
    {L"Type", 8, LVCFMT_LEFT, false},  {nullptr, 0, 0, false},
};

const LListColumn kNewLeadsColumns[] = {
    {L"", 1, LVCFMT_LEFT, false},
    {L"Lead", 18, LVCFMT_LEFT, true},
    {L"Company", 18, LVCFMT_LEFT, true},
    {L"Source", 15, LVCFMT_LEFT, false},
    {nullptr, 0, 0, false},
};

bool TodoRow(const LRecord& todo, wchar_t (*cells)[260]) {
    todo.GetString(cells[0], kTodoName, L"");
    todo.GetString(cells[1], kTodoStatus, L"");
    FormatStringW(cells[2], 260, L"%d", todo.GetInt(kTodoPriority, 0));
    return true;
}

bool CalendarRow(const LRecord& event, wchar_t (*cells)[260]) {
    event.GetString(cells[0], kCalendarNoteDateTimeStart, L"");
    event.GetString(cells[1], kCalendarNoteName, L"");
    event.GetString(cells[2], kCalendarNoteStatus, L"");
    event.GetString(cells[3], kCalendarNoteType, L"");
    return true;
}

bool NewLeadRow(const LRecord& lead, wchar_t (*cells)[260]) {
    wchar_t status[260];
    // Exactly "New": a status typed in another case is not a new lead.
    if (wcscmp(lead.GetString(status, kLeadStatus, L""), L"New") != 0)
        return false;
    GetLeadFullName(lead, cells[0]);
    lead.GetString(cells[1], kLeadCompany, L"");
    lead.GetString(cells[2], kLeadSource, L"");
    return true;
}

constexpr int kSectionCount = 3;

// A double click on the list (argument: its id) arrives as the section's open command (value).
INT_PTR DoubleClickHook(LWindow* window, WPARAM, LPARAM lParam, LMessageHook* hook) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code != UINT(NM_DBLCLK) || int(header->idFrom) != int(hook->argument))
        return 0;
    SendMessageW(window->Handle(), WM_COMMAND, MAKEWPARAM(WORD(hook->value), 0), 0);
    return 1;
}

} // namespace

const HomePageSectionKind kTodoSection = {
    1000,          L"To-Do",    3000,         kSectionTodos,
    L"ToDosPanel", kTodosTable, kTodoColumns, L"Click the To-Do tab to add tasks to this list.",
    false,         TodoRow};
const HomePageSectionKind kCalendarSection = {
    1001,
    L"Calendar",
    3001,
    kSectionCalendar,
    L"CalendarPanel",
    kCalendarNotesTable,
    kCalendarColumns,
    L"Click the Event tab to add calendar events to this list.",
    true,
    CalendarRow};
const HomePageSectionKind kNewLeadsSection = {1002,
                                              L"New Leads",
                                              3002,
                                              kSectionNewLeads,
                                              L"LeadsPanel",
                                              kLeadsTable,
                                              kNewLeadsColumns,
                                              L"Click the Lead tab to add new leads to this list.",
                                              false,
                                              NewLeadRow};

HomePageSection::HomePageSection(const HomePageSectionKind& kind, BusinessOptions* options)
    : LScrollPage(false, false, false), m_kind(kind), m_options(options), m_header(this),
      m_sorter(0) {}

HomePageSection::~HomePageSection() {
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
}

void HomePageSection::OnInitDialog() {
    CreateBody();
}

void HomePageSection::CreateBody() {
    m_header.Create(this, m_kind.sectionId, 0, 0, 0, kSectionHeaderHeight);
    CreateChildControl(m_kind.listId, WC_LISTVIEWW, L"",
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                           LVS_SHOWSELALWAYS | (m_kind.sortable ? 0 : LVS_NOSORTHEADER),
                       WS_EX_CLIENTEDGE);
    SetupListColumnsSaved(m_kind.columns, m_kind.listId, m_kind.settingsSection);
    HideListColumn(m_kind.listId, 0);
    BindListRowColors(m_kind.listId, kEvenRowColor);
    AddMessageHook(WM_NOTIFY, DoubleClickHook, m_kind.listId, m_kind.openCommand, nullptr);
    SetListPromptText(m_kind.listId, m_kind.prompt);
    if (m_kind.sortable)
        AttachListSorter(&m_sorter, m_kind.listId);
    Fill();
}

void HomePageSection::Layout(int originX, int originY, int clientWidth, int clientHeight) {
    LayoutBody(originX, originY, clientWidth, clientHeight);
}

void HomePageSection::LayoutBody(int x, int y, int width, int height) {
    if (HWND header = m_header.Handle())
        SetWindowPos(header, nullptr, x, y, width, kSectionHeaderHeight, SWP_NOZORDER);
    int listHeight = height - kSectionHeaderHeight;
    MoveListAndFitColumns(m_kind.listId, m_kind.columns, x, y + kSectionHeaderHeight, width,
                          listHeight > 0 ? listHeight : 0);
}

void HomePageSection::Fill() {
    HWND list = Item(m_kind.listId);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ClearList(m_kind.listId);
    wchar_t folder[260];
    m_options->TableFolder(folder, m_kind.table);
    int columns = 0;
    while (m_kind.columns[columns].title)
        ++columns;
    wchar_t cells[8][260];
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        if (!m_kind.row(it.current, cells))
            continue;
        int row = AddListRow(m_kind.listId, it.current.Id(), nullptr);
        for (int column = 1; column < columns; ++column)
            SetListItemText(m_kind.listId, row, column, cells[column - 1]);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    FitListColumns(m_kind.columns, list);
    InvalidateRect(list, nullptr, TRUE);
}

void HomePageSection::OnCommand(WPARAM wParam, UINT notification) {
    if (LOWORD(wParam) == m_kind.openCommand) {
        OpenSelected();
        return;
    }
    LScrollPage::OnCommand(wParam, notification);
}

void HomePageSection::OpenSelected() {
    if (GetSelectedListCount(m_kind.listId) != 1)
        return;
    wchar_t id[260] = L"";
    GetListItemText(m_kind.listId, GetSelectedListRow(m_kind.listId), 0, id);
    SendMessageW(GetParent(m_window), kChildNotifyBase + kNotifyOpenDashboardItem,
                 WPARAM(m_kind.openCommand), LPARAM(_wtoi(id)));
}

HomePage::HomePage(BusinessOptions* options) : EntityListWindow(options) {
    const HomePageSectionKind* kinds[kSectionCount] = {&kTodoSection, &kCalendarSection,
                                                       &kNewLeadsSection};
    for (int i = 0; i < kSectionCount; ++i)
        m_sections[i] = std::make_unique<HomePageSection>(*kinds[i], options);
}

HomePage::~HomePage() = default;

void HomePage::OnInitDialog() {
    EntityListWindow::OnInitDialog();
    m_background.SetVerticalGradient(kHomePageGradientFrom, kHomePageGradientTo);
    m_background.Attach(this);
    for (auto& section : m_sections)
        section->Create(m_window);
    EnableMainCommand(kCmdEntityNew, false, false);
    EnableMainCommand(kCmdEntityDelete, false, false);
}

void HomePage::OnDestroy() {
    for (auto& section : m_sections)
        if (section->Handle() && IsWindow(section->Handle()))
            DestroyWindow(section->Handle());
    EntityListWindow::OnDestroy();
}

void HomePage::UpdateControls() {
    if (Main() && Main()->IsInitialised()) {
        EnableMainCommand(kCmdEntityNew, false, false);
        EnableMainCommand(kCmdEntityDelete, false, false);
    }
    EnableMainCommand(kCmdImportContacts, false, false);
    EnableMainCommand(kCmdEntityImportCsv, false, false);
    EnableMainCommand(kCmdEntityExportCsv, false, false);
}

void HomePage::Layout(int x, int y, int width, int height) {
    const int d = DluToPixelsY(7);
    const int e = DluToPixelsX(7);
    int column = (width - 3 * e) / 2;
    int row = (height - 2 * d - e) / 2;
    if (column < 0)
        column = 0;
    if (row < 0)
        row = 0;
    m_sections[0]->Move(x + e, y + d, column, row);
    m_sections[2]->Move(x + e, y + d + row + e, column, row);
    int calendarHeight = height - 2 * d;
    m_sections[1]->Move(x + column + 2 * e, y + d, column, calendarHeight > 0 ? calendarHeight : 0);
}

void HomePage::FillList() {
    for (auto& section : m_sections)
        section->Fill();
}

INT_PTR HomePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A section's open request goes on to the main window as it is.
    if (message == kChildNotifyBase + kNotifyOpenDashboardItem) {
        SendMessageW(GetParent(m_window), message, wParam, lParam);
        return TRUE;
    }
    return EntityListWindow::WindowProc(message, wParam, lParam);
}
