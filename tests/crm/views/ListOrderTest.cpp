// Every record view lists its records in the order of its collation, also after header
// clicks, whatever the order of the files.

#include "RecordViewsFixture.h"

#include "crm/contacts/ContactListWindow.h"
#include "crm/views/AccountListWindow.h"
#include "crm/views/EventListWindow.h"
#include "crm/views/LeadListWindow.h"
#include "crm/views/TodoListWindow.h"
#include "support/ShuffledNames.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <map>
#include <string>

namespace {

// A record line's value: UTF-8, percent-encoded.
std::string Encoded(const std::wstring& text) {
    char utf8[1024];
    int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), utf8,
                                     int(sizeof utf8), nullptr, nullptr);
    std::string out;
    for (int i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (isalnum(c)) {
            out += char(c);
        } else {
            char escape[4];
            snprintf(escape, sizeof escape, "%%%02X", c);
            out += escape;
        }
    }
    return out;
}

int NaturalOrder(const wchar_t* a, const wchar_t* b) {
    return StrCmpLogicalW(a, b);
}

int CaselessOrder(const wchar_t* a, const wchar_t* b) {
    return _wcsicmp(a, b);
}

struct ViewCase {
    ViewKind view;
    const wchar_t* table;
    const char* nameField;
    int listId;
    int (*order)(const wchar_t*, const wchar_t*);
};

const ViewCase kViews[] = {
    {ViewKind::kAccounts, L"Accounts", "AccountName", kAccountListId, NaturalOrder},
    {ViewKind::kContacts, L"Contacts", "ContactFirstName", kContactListId, NaturalOrder},
    {ViewKind::kLeads, L"Leads", "LeadFirstName", kLeadListId, NaturalOrder},
    {ViewKind::kTodos, L"Todos", "TodoName", kTodoListId, CaselessOrder},
    {ViewKind::kEvents, L"CalendarNotes", "CalendarNoteName", kEventListId, CaselessOrder},
};

class ListOrderTest : public RecordViewsTest {
protected:
    // The neighbouring names of the view's list that its collation puts the wrong way round
    // (descending: the other way), and each row's id still beside its own name.
    void ExpectInOrder(const ViewCase& c, bool ascending) {
        HWND window = ViewWindow(c.view);
        std::vector<std::wstring> names = ColumnTexts(window, c.listId, 0);
        int idColumn = Header_GetItemCount(ListView_GetHeader(GetDlgItem(window, c.listId))) - 1;
        std::vector<std::wstring> ids = ColumnTexts(window, c.listId, idColumn);
        ASSERT_EQ(names.size(), m_names[c.table].size());
        std::vector<std::wstring> wrong;
        for (size_t i = 1; i < names.size(); ++i) {
            int order = c.order(names[i - 1].c_str(), names[i].c_str());
            if (ascending ? order > 0 : order < 0)
                wrong.push_back(names[i - 1] + L" | " + names[i]);
        }
        EXPECT_EQ(wrong, std::vector<std::wstring>()) << (ascending ? "ascending" : "descending");
        for (size_t row = 0; row < ids.size(); ++row)
            ASSERT_EQ(names[row], m_names[c.table][ids[row]]) << row;
    }
    void ClickNameHeader(const ViewCase& c) {
        HWND window = ViewWindow(c.view);
        NMLISTVIEW click = {};
        click.hdr = {GetDlgItem(window, c.listId), UINT_PTR(c.listId), UINT(LVN_COLUMNCLICK)};
        click.iItem = -1;
        click.iSubItem = 0;
        SendMessageW(window, WM_NOTIFY, WPARAM(c.listId), reinterpret_cast<LPARAM>(&click));
    }

    // Per table: the name of each record id.
    std::map<std::wstring, std::map<std::wstring, std::wstring>> m_names;
};

} // namespace

TEST_F(ListOrderTest, AThousandShuffledRecordsInEveryViewFollowItsCollationBothWays) {
    m_names[L"Accounts"][L"1"] = L"Own Co"; // the fixture's own company
    unsigned seed = 1;
    for (const ViewCase& c : kViews) {
        std::vector<std::wstring> names = ShuffledNames(1000, seed++);
        for (size_t i = 0; i < names.size(); ++i) {
            std::wstring id = std::to_wstring(i + 2);
            PutRecord(c.table, id.c_str(),
                      (std::string(c.nameField) + "=" + Encoded(names[i])).c_str());
            m_names[c.table][id] = names[i];
        }
    }
    Start();
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(testing::Message() << "view " << int(c.view));
        SwitchTo(c.view);
        ExpectInOrder(c, true);
        ClickNameHeader(c);
        ExpectInOrder(c, false);
        ClickNameHeader(c);
        ExpectInOrder(c, true);
    }
}
