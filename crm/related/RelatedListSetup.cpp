// Creating the related lists and their buttons, and switching between them by tab.

#include "crm/related/RelatedLists.h"
#include "crm/related/RelatedListTables.h"

#include "quarn/base/TextConvert.h"
#include "quarn/ui/lists/LListEditHandler.h"
#include "quarn/ui/lists/LListSorter.h"

#include <commctrl.h>

#include <map>
#include <memory>

namespace {

// Icon resource of the delete cross in column 0.
constexpr int kDeleteCrossIcon = 2;

const LListEditColumn kActionCellColumns[] = {{0, kCellAction}, {-1, 0}};

struct RelatedListSpec {
    RelatedListKind kind;
    const LListColumn* columns;
    const wchar_t* section; // after the owner's name
    const wchar_t* prompt;
};

const RelatedListSpec kSpecs[] = {
    {kRelatedContactsList, kRelatedContactColumns, L"Contacts List",
     L"Click 'Add' button below to add a new contact item."},
    {kRelatedNotesList, kRelatedNoteColumns, L"Notes List",
     L"Click 'Add' button below to add a note item."},
    {kRelatedTodosList, kRelatedTodoColumns, L"To-Do List",
     L"Click 'Add' button below to add a to-do item."},
    {kRelatedEventsList, kRelatedEventColumns, L"Event List",
     L"Click 'Add' button below to add an event item."},
};

const wchar_t* OwnerName(int ownerType) {
    switch (ownerType) {
    case kOwnerAccount:
        return L"Account";
    case kOwnerContact:
        return L"Contact";
    default:
        return L"Lead";
    }
}

// A click on a row's cross deletes the selected rows.
class DeleteCellHandler : public LListEditHandler {
public:
    explicit DeleteCellHandler(EntityListWindow& window) : m_window(window) {}
    void OnActionCell(int, int column) override {
        if (column == 0)
            DeleteSelectedRelatedItems(m_window);
    }

private:
    EntityListWindow& m_window;
};

// The cell handlers of one window's lists; they go when the window does, before its hooks.
struct WindowHandlers {
    std::unique_ptr<DeleteCellHandler> lists[4];
};

std::map<const EntityListWindow*, std::unique_ptr<WindowHandlers>>& Handlers() {
    static std::map<const EntityListWindow*, std::unique_ptr<WindowHandlers>> handlers;
    return handlers;
}

INT_PTR ForgetHandlersHook(LWindow* window, WPARAM, LPARAM, LMessageHook*) {
    Handlers().erase(static_cast<const EntityListWindow*>(window));
    return 0;
}

// A double click in a related list is Edit.
INT_PTR DoubleClickHook(LWindow* window, WPARAM, LPARAM lParam, LMessageHook* hook) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code != static_cast<UINT>(NM_DBLCLK) ||
        static_cast<LPARAM>(header->idFrom) != hook->argument)
        return 0;
    SendMessageW(window->Handle(), WM_COMMAND, MAKEWPARAM(kCmdRelatedEdit, 0), 0);
    return 1;
}

void CreateOneList(EntityListWindow& window, const RelatedListSpec& spec, int ownerType,
                   WindowHandlers& handlers) {
    int listId = window.RelatedListId(spec.kind);
    if (listId < 0)
        return;
    HWND list = window.CreateChildControl(listId, WC_LISTVIEWW, L"",
                                          WS_CHILD | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS,
                                          WS_EX_CLIENTEDGE);
    if (!list)
        return;
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(window.WindowFont()), FALSE);
    wchar_t section[64];
    FormatStringW(section, 64, L"%s %s", OwnerName(ownerType), spec.section);
    window.SetupListColumnsSaved(spec.columns, listId, section);
    window.HideListColumn(listId, RelatedColumnCount(spec.kind) - 1);
    auto handler = std::make_unique<DeleteCellHandler>(window);
    handler->SetEditOnDoubleClick(false);
    handler->Attach(&window, listId, kActionCellColumns);
    handlers.lists[spec.kind] = std::move(handler);

    // Column 0 (the cross) at the right end.
    int count = RelatedColumnCount(spec.kind);
    int order[kEventColumns];
    for (int i = 0; i < count - 1; ++i)
        order[i] = i + 1;
    order[count - 1] = 0;
    window.SetListColumnOrder(listId, count, order);

    if (LListSorter* sorter = window.RelatedSorter(spec.kind))
        window.AttachListSorter(sorter, listId);
    window.SetListPromptText(listId, spec.prompt);
    static const int kIcons[] = {kDeleteCrossIcon, 0};
    window.SetListSmallIcons(kIcons, listId);
    window.SetListBackColor(listId, RGB(255, 255, 255));
    window.BindListRowColors(listId, kEvenRowColor);
    if (spec.kind == kRelatedNotesList)
        window.ForwardRightClickAsCommand(listId, AttachmentCommandsOf(ownerType).menu);
    window.AddMessageHookWithValue(WM_NOTIFY, DoubleClickHook, listId, kCmdRelatedEdit);
    window.ForwardListSelectionAsCommand(listId, kCmdRelatedSelectionChanged);
}

void ShowList(EntityListWindow& window, bool show, int listId, int tab) {
    if (listId < 0 || !window.Item(listId))
        return;
    ShowWindow(window.Item(listId), show ? SW_SHOW : SW_HIDE);
    if (!show)
        return;
    window.SetActiveRelatedTab(tab);
    window.EnableControl(kCmdRelatedEdit, false);
    window.EnableControl(kCmdRelatedDelete, false);
}

void HideAllLists(EntityListWindow& window) {
    for (const RelatedListSpec& spec : kSpecs)
        ShowList(window, false, window.RelatedListId(spec.kind), 0);
}

} // namespace

AttachmentCommands AttachmentCommandsOf(int ownerType) {
    if (ownerType == kOwnerAccount)
        return {2010, 2011, 2012};
    return {2009, 2010, 2011};
}

void CreateRelatedButtons(EntityListWindow& window) {
    static const struct {
        int id;
        const wchar_t* text;
    } kButtons[] = {
        {kCmdRelatedAdd, L"Add"}, {kCmdRelatedEdit, L"Edit"}, {kCmdRelatedDelete, L"Delete"}};
    for (const auto& button : kButtons)
        if (HWND made = window.CreateButton(button.id, button.text))
            SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(window.WindowFont()), FALSE);
}

void CreateRelatedLists(EntityListWindow& window, int ownerType) {
    auto handlers = std::make_unique<WindowHandlers>();
    for (const RelatedListSpec& spec : kSpecs)
        CreateOneList(window, spec, ownerType, *handlers);
    Handlers()[&window] = std::move(handlers);
    // Registered after the cell handlers' hooks, which their destruction removes.
    window.AddMessageHookSimple(WM_DESTROY, ForgetHandlersHook, nullptr);
    CreateRelatedButtons(window);
    HideAllLists(window);
    if (window.RelatedListId(kRelatedContactsList) >= 0)
        ShowRelatedContacts(window, true, window.RelatedListId(kRelatedContactsList));
    else
        ShowRelatedNotes(window, true, window.RelatedListId(kRelatedNotesList));
}

void ShowRelatedContacts(EntityListWindow& window, bool show, int listId) {
    ShowList(window, show, listId, kContactsTab);
}

void ShowRelatedNotes(EntityListWindow& window, bool show, int listId) {
    ShowList(window, show, listId, kNotesTab);
}

void ShowRelatedTodos(EntityListWindow& window, bool show, int listId) {
    ShowList(window, show, listId, kTodosTab);
}

void ShowRelatedEvents(EntityListWindow& window, bool show, int listId) {
    ShowList(window, show, listId, kEventsTab);
}

void ShowSelectedRelatedTab(EntityListWindow& window) {
    HWND tabs = FindWindowExW(window.Handle(), nullptr, WC_TABCONTROLW, nullptr);
    int index = tabs ? TabCtrl_GetCurSel(tabs) : 0;
    bool hasContacts = window.RelatedListId(kRelatedContactsList) >= 0;
    // Windows without a contacts tab start with notes.
    int tab = hasContacts ? index : index + 1;
    if (tab < kContactsTab || tab > kEventsTab || (!hasContacts && tab == kContactsTab))
        tab = hasContacts ? kContactsTab : kNotesTab;
    HideAllLists(window);
    switch (tab) {
    case kContactsTab:
        ShowRelatedContacts(window, true, window.RelatedListId(kRelatedContactsList));
        break;
    case kNotesTab:
        ShowRelatedNotes(window, true, window.RelatedListId(kRelatedNotesList));
        break;
    case kTodosTab:
        ShowRelatedTodos(window, true, window.RelatedListId(kRelatedTodosList));
        break;
    default:
        ShowRelatedEvents(window, true, window.RelatedListId(kRelatedEventsList));
        break;
    }
    ShowWindow(window.Handle(), SW_SHOW);
}

void UpdateRelatedButtons(EntityListWindow& window) {
    int listId = ActiveRelatedListId(window);
    int selected = listId >= 0 && window.Item(listId) ? window.GetSelectedListCount(listId) : 0;
    window.EnableControl(kCmdRelatedEdit, selected == 1);
    window.EnableControl(kCmdRelatedDelete, selected >= 1);
}
