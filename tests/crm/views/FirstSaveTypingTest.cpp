// Typing on into the next field right after the first save of a new record, key by key at
// 100 ms as a quick typist does, in every view kind: the save of the new record (and the
// selection of its new row 200 ms later) must leave the focused control's text and caret alone.

#include "RecordViewsFixture.h"

#include "crm/contacts/ContactListWindow.h"
#include "crm/records/RecordFields.h"
#include "crm/views/EventListWindow.h"
#include "crm/views/LeadListWindow.h"
#include "crm/views/TodoListWindow.h"
#include "support/WindowTestSupport.h"

#include <algorithm>

namespace {

struct TypingCase {
    ViewKind kind;
    const wchar_t* table;
    int keyId;
    const wchar_t* key;
    int nextId;
    const wchar_t* typed;
    const wchar_t* field;
    // A field nothing was typed into, which must still be empty (0: none).
    int untouchedId;
    int listId;
};

class FirstSaveTypingTest : public RecordViewsTest {
protected:
    // The window that holds the view's detail controls.
    HWND DetailHolder(ViewKind kind) {
        switch (kind) {
        case ViewKind::kAccounts:
            return ViewOf<AccountListWindow>(kind).Panel().Handle();
        case ViewKind::kContacts:
            return ViewOf<ContactListWindow>(kind).Panel().Handle();
        case ViewKind::kLeads:
            return ViewOf<LeadListWindow>(kind).Panel().Handle();
        default:
            return ViewWindow(kind);
        }
    }
};

std::wstring NewRecordId(const std::vector<std::wstring>& before,
                         const std::vector<std::wstring>& after) {
    for (const std::wstring& id : after)
        if (std::find(before.begin(), before.end(), id) == before.end())
            return id;
    return L"";
}

} // namespace

TEST_F(FirstSaveTypingTest, TheNextFieldKeepsWhatIsTypedIntoItAfterTheFirstSave) {
    const TypingCase cases[] = {
        {ViewKind::kAccounts, L"Accounts", kAccountNameEdit, L"Alpha", kAccountPhoneEdit,
         L"0123456789", kAccountPhone, kEmployeesEdit, kAccountListId},
        {ViewKind::kContacts, L"Contacts", kContactFirstNameEdit, L"Ann", kContactHomePhoneEdit,
         L"0123456789", kContactPhoneHome, 0, kContactListId},
        {ViewKind::kLeads, L"Leads", kLeadFirstNameEdit, L"Marie", kLeadLastNameEdit,
         L"Dupr\u00e9 Martin", kLeadLastName, kLeadEmployeesEdit, kLeadListId},
        {ViewKind::kEvents, L"CalendarNotes", kEventTopicId, L"Kick-off", kEventDescriptionId,
         L"first word and the rest", kCalendarNoteDescription, 0, kEventListId},
        {ViewKind::kTodos, L"Todos", kTodoTaskId, L"Send offer", kTodoDescriptionId,
         L"first word and the rest", kTodoDescription, kTodoPriorityId, kTodoListId},
    };
    Start();
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.table);
        SwitchTo(c.kind);
        Command(kCmdEntityNew);
        PumpFor(50);
        HWND holder = DetailHolder(c.kind);
        std::vector<std::wstring> before = RecordIds(c.table);
        HWND key = GetDlgItem(holder, c.keyId);
        SetFocus(key);
        SetWindowTextW(key, c.key);
        // Clicking the next field leaves the key field: the record is created.
        HWND next = GetDlgItem(holder, c.nextId);
        SetFocus(next);
        ASSERT_EQ(GetFocus(), next);
        for (const wchar_t* ch = c.typed; *ch; ++ch) {
            SendMessageW(next, WM_CHAR, WPARAM(*ch), 1);
            PumpWatching(100);
        }
        EXPECT_EQ(TextOf(next), c.typed);
        DWORD start = 0, end = 0;
        SendMessageW(next, EM_GETSEL, WPARAM(&start), LPARAM(&end));
        EXPECT_EQ(start, DWORD(wcslen(c.typed)));
        EXPECT_EQ(end, start);
        if (c.untouchedId)
            EXPECT_EQ(ControlText(holder, c.untouchedId), L"");
        std::wstring id = NewRecordId(before, RecordIds(c.table));
        ASSERT_FALSE(id.empty());
        // Leaving the field saves exactly what was typed.
        SetFocus(GetDlgItem(ViewWindow(c.kind), c.listId));
        PumpWatching(100);
        EXPECT_EQ(Field(c.table, id.c_str(), c.field), c.typed);
        EXPECT_EQ(RecordIds(c.table).size(), before.size() + 1);
    }
}
