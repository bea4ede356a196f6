// The dashboard: its three lists, the exact "New" lead status, the open request a double click
// sends, and the screenshots of the dashboard and of the account view.

#include "ViewsFixture.h"

#include "crm/business/BusinessOptions.h"
#include "support/FrameWindow.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

namespace {

// A plain host that keeps the dashboard's open requests.
class RecordingHost : public LWindow {
public:
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kChildNotifyBase + kNotifyOpenDashboardItem) {
            requests.push_back({int(wParam), int(lParam)});
            return TRUE;
        }
        return LWindow::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<int, int>> requests;
};

std::vector<std::wstring> Column(LWindow& section, int listId, int column) {
    std::vector<std::wstring> cells;
    for (int row = 0; row < section.GetListItemCount(listId); ++row) {
        wchar_t text[260] = L"";
        section.GetListItemText(listId, row, column, text);
        cells.push_back(text);
    }
    return cells;
}

void DoubleClick(HomePageSection& section, int listId) {
    NMITEMACTIVATE click = {};
    click.hdr.hwndFrom = section.Item(listId);
    click.hdr.idFrom = UINT_PTR(listId);
    click.hdr.code = UINT(NM_DBLCLK);
    SendMessageW(section.Handle(), WM_NOTIFY, WPARAM(listId), LPARAM(&click));
}

} // namespace

TEST_F(ViewsTest, TheDashboardListsLeadsWithStatusNewOnlyAndOpensItemsByDoubleClick) {
    PutRecord(L"Leads", L"4",
              "LeadFirstName=Nora&LeadLastName=Newman&LeadStatus=New"
              "&LeadCompany=Initech&LeadSource=Web");
    PutRecord(L"Leads", L"5", "LeadFirstName=Lou&LeadLastName=Lower&LeadStatus=new");
    PutRecord(L"Leads", L"6", "LeadFirstName=Cal&LeadStatus=Contacted");
    PutRecord(L"Todos", L"2", "TodoName=Call%20Acme&TodoStatus=Open&TodoPriority=3");
    PutRecord(L"Todos", L"3", "TodoName=Send%20quote");
    PutRecord(L"CalendarNotes", L"8",
              "CalendarNoteName=Review&CalendarNoteDateTimeStart=2030-01-02%2009:00:00"
              "&CalendarNoteStatus=Planned&CalendarNoteType=Meeting");
    BusinessOptions options;
    RecordingHost recording;
    HWND dialog = CreateFrameWindowFromTemplate(&recording);
    ASSERT_NE(dialog, nullptr);
    HomePage page(&options);
    ASSERT_TRUE(page.CreateView(nullptr, dialog));
    page.Move(0, 0, 900, 600);
    HomePageSection& leads = page.Section(2);
    EXPECT_EQ(Column(leads, kNewLeadsSection.listId, 0), std::vector<std::wstring>{L"4"});
    EXPECT_EQ(Column(leads, kNewLeadsSection.listId, 1), std::vector<std::wstring>{L"Nora Newman"});
    EXPECT_EQ(Column(leads, kNewLeadsSection.listId, 2), std::vector<std::wstring>{L"Initech"});
    HomePageSection& todos = page.Section(0);
    EXPECT_EQ(Column(todos, kTodoSection.listId, 3), (std::vector<std::wstring>{L"3", L"0"}));
    EXPECT_EQ(Column(page.Section(1), kCalendarSection.listId, 1),
              std::vector<std::wstring>{L"2030-01-02 09:00:00"});

    // Nothing selected: nothing is asked.
    DoubleClick(leads, kNewLeadsSection.listId);
    EXPECT_TRUE(recording.requests.empty());
    leads.SelectListRow(kNewLeadsSection.listId, 0);
    DoubleClick(leads, kNewLeadsSection.listId);
    todos.SelectListRow(kTodoSection.listId, 1);
    DoubleClick(todos, kTodoSection.listId);
    ASSERT_EQ(recording.requests.size(), 2u);
    EXPECT_EQ(recording.requests[0], std::make_pair(2002, 4));
    EXPECT_EQ(recording.requests[1], std::make_pair(2000, 3));
    page.DestroyView();
    DestroyWindow(dialog);
}

TEST_F(ViewsTest, ScreenshotsOfTheDashboardAndOfAnAccount) {
    PutRecord(L"Misc", L"Company", "Name=Vantor%20Test%20Co");
    PutRecord(L"Accounts", L"1", "AccountName=Vantor%20Test%20Co");
    PutRecord(L"Accounts", L"2",
              "AccountName=Acme%20Ltd&AccountType=Customer&AccountIndustry=Retail"
              "&AccountPhone=555%200100&AccountEmail=sales%40acme.example"
              "&AccountWebSite=acme.example&AccountEmployees=42"
              "&AccountBillingAddress=1%20Main%20St%0D%0APerth%0D%0A"
              "&AccountDescription=Our%20best%20customer.");
    PutRecord(L"Leads", L"1",
              "LeadFirstName=Nora&LeadLastName=Newman&LeadStatus=New"
              "&LeadCompany=Initech&LeadSource=Web");
    PutRecord(L"Todos", L"1", "TodoName=Call%20Acme&TodoStatus=Open&TodoPriority=2");
    PutRecord(L"CalendarNotes", L"1",
              "CalendarNoteName=Review&CalendarNoteDateTimeStart=2030-01-02%2009:00:00"
              "&CalendarNoteStatus=Planned&CalendarNoteType=Meeting");
    Start();
    SetWindowPos(m_handle, nullptr, 0, 0, 1100, 760, SWP_NOZORDER);
    ASSERT_TRUE(m_window->SwitchToView(ViewKind::kDashboard));
    PumpFor(300);
    EXPECT_EQ(Dashboard().Section(2).GetListItemCount(kNewLeadsSection.listId), 1);
    if (getenv("CORVANE_ARTIFACTS"))
        EXPECT_TRUE(SaveWindowScreenshot(m_handle, "views-dashboard"));
    ShowAccounts();
    SelectAccountRow(0);
    if (getenv("CORVANE_ARTIFACTS"))
        EXPECT_TRUE(SaveWindowScreenshot(m_handle, "views-account"));
}
