#include "RelatedTestSupport.h"

#include "crm/main/EventReminders.h"
#include "crm/records/RecordFields.h"
#include "crm/related/QuickAddDialogs.h"
#include "crm/related/RelatedLists.h"
#include "crm/views/AccountListWindow.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

#include <gtest/gtest.h>

namespace {

// An account "Acme Ltd" (id 1) shown in an account view with the related lists attached.
class AccountLists : public testing::Test {
protected:
    void SetUp() override {
        AttachRelatedItemLists();
        business.Put(kAccountsTable, L"1", {{kAccountName, L"Acme Ltd"}});
    }
    void ShowAccount() {
        ASSERT_TRUE(host.Show(view));
        ASSERT_TRUE(view.SelectRecord(L"Acme Ltd"));
        ASSERT_TRUE(WaitForShownRecord(view));
    }
    void ChooseTab(int index) {
        TabCtrl_SetCurSel(view.Item(kAccountTabsId), index);
        SendCommand(view.Handle(), kCmdAccountTabChanged);
    }
    std::wstring Cell(int listId, int row, int column) {
        wchar_t text[260] = L"";
        view.GetListItemText(listId, row, column, text);
        return text;
    }
    void SelectRow(int listId, int row) {
        view.SelectListRow(listId, row);
        PumpFor(50);
    }
    // Answers the related lists' delete question with "Delete".
    void ConfirmDeleteSoon() {
        WhenWindowShows(L"Confirm Delete",
                        [](HWND box) { EXPECT_TRUE(ClickButtonWithText(box, L"Delete")); });
    }

    TestBusiness business;
    ViewHost host;
    AccountListWindow view{&business.Options()};
};

std::wstring MakeSourceFile(const TestFolder& folder, const wchar_t* name, const char* bytes) {
    std::wstring path = folder.Join(name);
    WriteFileBytes(path, bytes);
    return path;
}

} // namespace

TEST_F(AccountLists, ANoteAddedWithAnAttachmentKeepsACopyInItsFolderAndDeletingItRemovesBoth) {
    ShowAccount();
    ChooseTab(1);
    TestFolder elsewhere;
    std::wstring source = MakeSourceFile(elsewhere, L"brochure.txt", "spring prices");
    WhenWindowShows(L"Add Note", [&](HWND dialog) {
        SetItemText(dialog, kNoteSubjectId, L"Brochure");
        SetItemText(dialog, kNoteDescriptionId, L"Line one\r\nLine two");
        SetItemText(dialog, kNoteAttachmentId, source.c_str());
        PressOk(dialog);
    });
    SendCommand(view.Handle(), kCmdRelatedAdd, BN_CLICKED);

    ASSERT_EQ(business.Count(kNotesTable), 1);
    std::wstring copy = business.Path(L"Notes\\1\\brochure.txt");
    EXPECT_EQ(business.Field(kNotesTable, L"1", kNoteAttachment), copy);
    EXPECT_EQ(ReadFileBytes(copy), "spring prices");
    EXPECT_EQ(business.Field(kNotesTable, L"1", kNoteRelatedToType), L"1");
    EXPECT_EQ(business.Field(kNotesTable, L"1", kNoteRelatedToID), L"1");
    EXPECT_EQ(ReadFileBytes(source), "spring prices") << "the source stays where it was";
    ASSERT_EQ(view.GetListItemCount(kAccountNotesList), 1);
    EXPECT_EQ(Cell(kAccountNotesList, 0, 1), L"Brochure");
    EXPECT_EQ(Cell(kAccountNotesList, 0, 3), L"brochure.txt");
    EXPECT_EQ(view.GetSelectedListRow(kAccountNotesList), 0);

    ConfirmDeleteSoon();
    SendCommand(view.Handle(), kCmdRelatedDelete, BN_CLICKED);
    EXPECT_FALSE(business.Exists(kNotesTable, L"1"));
    EXPECT_EQ(GetFileAttributesW(business.Path(L"Notes\\1").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(view.GetListItemCount(kAccountNotesList), 0);
}

TEST_F(AccountLists, ShowingTheOwnerMovesALocalAttachmentInButNeverReadsOrOpensAUncPath) {
    TestFolder elsewhere;
    std::wstring local = MakeSourceFile(elsewhere, L"plan.txt", "the plan");
    business.Put(kNotesTable, L"1",
                 {{kNoteSubject, L"Local"},
                  {kNoteAttachment, local},
                  {kNoteRelatedToType, L"1"},
                  {kNoteRelatedToID, L"1"}});
    const wchar_t kUnc[] = L"\\\\fileserver\\share\\secret.txt";
    business.Put(kNotesTable, L"2",
                 {{kNoteSubject, L"Network"},
                  {kNoteAttachment, kUnc},
                  {kNoteRelatedToType, L"1"},
                  {kNoteRelatedToID, L"1"}});
    LShellOpenRecorder opened;
    ShowAccount();
    ChooseTab(1);

    std::wstring copy = business.Path(L"Notes\\1\\plan.txt");
    EXPECT_EQ(business.Field(kNotesTable, L"1", kNoteAttachment), copy);
    EXPECT_EQ(ReadFileBytes(copy), "the plan");
    EXPECT_EQ(business.Field(kNotesTable, L"2", kNoteAttachment), kUnc);
    EXPECT_EQ(GetFileAttributesW(business.Path(L"Notes\\2").c_str()), INVALID_FILE_ATTRIBUTES);

    ASSERT_EQ(view.GetListItemCount(kAccountNotesList), 2);
    for (int row = 0; row < 2; ++row) {
        SelectRow(kAccountNotesList, row);
        SendCommand(view.Handle(), kCmdAccountOpenAttachment);
    }
    ASSERT_EQ(opened.opened.size(), 1u) << "only the note's own copy is handed to the shell";
    EXPECT_EQ(opened.opened[0], copy);
}

TEST_F(AccountLists, AnEventWithAPastStartKeepsTheMinutesOnShowButNoReminder) {
    ShowAccount();
    ChooseTab(3);
    WhenWindowShows(L"Add Event", [&](HWND dialog) {
        SetItemText(dialog, kEventTopicId, L"Kick-off");
        SYSTEMTIME past = {2020, 1, 3, 2, 10, 15, 0, 0};
        DateTime_SetSystemtime(GetDlgItem(dialog, kEventStartId), GDT_VALID, &past);
        SYSTEMTIME duration = {2000, 1, 6, 1, 1, 30, 0, 0};
        DateTime_SetSystemtime(GetDlgItem(dialog, kEventDurationId), GDT_VALID, &duration);
        SetItemText(dialog, kEventReminderId, L"15");
        PressOk(dialog);
    });
    SendCommand(view.Handle(), kCmdRelatedAdd, BN_CLICKED);

    ASSERT_EQ(business.Count(kCalendarNotesTable), 1);
    EXPECT_EQ(business.Field(kCalendarNotesTable, L"1", kCalendarNoteDateTimeStart),
              L"2020-01-02 10:15:00");
    EXPECT_EQ(business.Field(kCalendarNotesTable, L"1", kCalendarNoteDuration), L"01:30");
    EXPECT_EQ(business.Field(kCalendarNotesTable, L"1", kCalendarNoteReminderDisplay), L"15");
    EXPECT_EQ(business.Field(kCalendarNotesTable, L"1", kCalendarNoteReminder), L"0");
    EXPECT_EQ(business.Field(kCalendarNotesTable, L"1", kCalendarNoteRelatedToType), L"1");
    ASSERT_EQ(view.GetListItemCount(kAccountEventsList), 1);
    EXPECT_EQ(Cell(kAccountEventsList, 0, 8), L"15");
}

TEST_F(AccountLists, AnEventAfter2038KeepsItsStartWhenEdited) {
    business.Put(kCalendarNotesTable, L"1",
                 {{kCalendarNoteName, L"Far ahead"},
                  {kCalendarNoteDateTimeStart, L"2045-06-01 09:30:00"},
                  {kCalendarNoteReminderDisplay, L"30"},
                  {kCalendarNoteReminder, L"30"},
                  {kCalendarNoteRelatedToType, L"1"},
                  {kCalendarNoteRelatedToID, L"1"}});
    ShowAccount();
    ChooseTab(3);
    SelectRow(kAccountEventsList, 0);
    WhenWindowShows(L"Edit Event", [&](HWND dialog) {
        SetItemText(dialog, kEventDescriptionId, L"Still far ahead");
        PressOk(dialog);
    });
    SendCommand(view.Handle(), kCmdRelatedEdit, BN_CLICKED);
    EXPECT_EQ(business.Field(kCalendarNotesTable, L"1", kCalendarNoteDescription),
              L"Still far ahead");
    EXPECT_EQ(business.Field(kCalendarNotesTable, L"1", kCalendarNoteDateTimeStart),
              L"2045-06-01 09:30:00");
    EXPECT_EQ(business.Field(kCalendarNotesTable, L"1", kCalendarNoteReminder), L"30");
}

TEST_F(AccountLists, PrioritiesSevenAndTenSortAsNumbers) {
    business.Put(kTodosTable, L"1",
                 {{kTodoName, L"Ten"},
                  {kTodoPriority, L"10"},
                  {kTodoRelatedToType, L"1"},
                  {kTodoRelatedToID, L"1"}});
    business.Put(kTodosTable, L"2",
                 {{kTodoName, L"Seven"},
                  {kTodoPriority, L"7"},
                  {kTodoRelatedToType, L"1"},
                  {kTodoRelatedToID, L"1"}});
    ShowAccount();
    ChooseTab(2);
    ASSERT_EQ(view.GetListItemCount(kAccountTodosList), 2);
    NMLISTVIEW click = {};
    click.hdr.hwndFrom = view.Item(kAccountTodosList);
    click.hdr.idFrom = kAccountTodosList;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = 4;
    SendMessageW(view.Handle(), WM_NOTIFY, kAccountTodosList, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Cell(kAccountTodosList, 0, 4), L"7");
    EXPECT_EQ(Cell(kAccountTodosList, 1, 4), L"10");
    SendMessageW(view.Handle(), WM_NOTIFY, kAccountTodosList, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Cell(kAccountTodosList, 0, 4), L"10");
}

TEST_F(AccountLists, DeletingAContactFromTheAccountTabDeletesItsTodosToo) {
    business.Put(kContactsTable, L"5", {{kContactFirstName, L"Grace"}, {kContactAccountID, L"1"}});
    business.Put(
        kTodosTable, L"1",
        {{kTodoName, L"Call Grace"}, {kTodoRelatedToType, L"2"}, {kTodoRelatedToID, L"5"}});
    business.Put(
        kTodosTable, L"2",
        {{kTodoName, L"Account task"}, {kTodoRelatedToType, L"1"}, {kTodoRelatedToID, L"1"}});
    ShowAccount();
    ASSERT_EQ(view.GetListItemCount(kAccountContactsList), 1);
    EXPECT_EQ(Cell(kAccountContactsList, 0, 1), L"Grace");
    SelectRow(kAccountContactsList, 0);
    ConfirmDeleteSoon();
    SendCommand(view.Handle(), kCmdRelatedDelete, BN_CLICKED);
    EXPECT_FALSE(business.Exists(kContactsTable, L"5"));
    EXPECT_FALSE(business.Exists(kTodosTable, L"1"));
    EXPECT_TRUE(business.Exists(kTodosTable, L"2"));
    EXPECT_EQ(view.GetListItemCount(kAccountContactsList), 0);
}

TEST_F(AccountLists, AddWithNoAccountShownDoesNothing) {
    ASSERT_TRUE(host.Show(view));
    SendCommand(view.Handle(), kCmdRelatedAdd, BN_CLICKED);
    PumpFor(200);
    EXPECT_EQ(FindProcessWindow(L"Add Contact"), nullptr);
    EXPECT_EQ(business.Count(kContactsTable), 0);
}

TEST_F(AccountLists, MultiLineValuesShowEachLineBreakAsOneSpaceAndStayStoredWhole) {
    const wchar_t kStored[] = L"\u00e9t\u00e9\r\nLine two\nthree\rfour";
    const wchar_t kShown[] = L"\u00e9t\u00e9 Line two three four";
    business.Put(kNotesTable, L"1",
                 {{kNoteSubject, L"Minutes"},
                  {kNote, kStored},
                  {kNoteRelatedToType, L"1"},
                  {kNoteRelatedToID, L"1"}});
    business.Put(kTodosTable, L"1",
                 {{kTodoName, L"Call"},
                  {kTodoDescription, kStored},
                  {kTodoRelatedToType, L"1"},
                  {kTodoRelatedToID, L"1"}});
    business.Put(kCalendarNotesTable, L"1",
                 {{kCalendarNoteName, L"Visit"},
                  {kCalendarNoteDescription, kStored},
                  {kCalendarNoteRelatedToType, L"1"},
                  {kCalendarNoteRelatedToID, L"1"}});
    ShowAccount();
    const struct {
        int tab;
        int listId;
        const wchar_t* table;
        const wchar_t* field;
    } lists[] = {
        {1, kAccountNotesList, kNotesTable, kNote},
        {2, kAccountTodosList, kTodosTable, kTodoDescription},
        {3, kAccountEventsList, kCalendarNotesTable, kCalendarNoteDescription},
    };
    for (const auto& list : lists) {
        ChooseTab(list.tab);
        ASSERT_EQ(view.GetListItemCount(list.listId), 1) << list.table;
        EXPECT_EQ(Cell(list.listId, 0, 2), kShown) << list.table;
        EXPECT_EQ(business.Field(list.table, L"1", list.field), kStored) << list.table;
    }
}

TEST_F(AccountLists, AnEventAddedOnTheTabIsPlannedSoItsReminderFires) {
    ShowAccount();
    ChooseTab(3);
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::wstring status;
    WhenWindowShows(L"Add Event", [&](HWND dialog) {
        SetItemText(dialog, kEventTopicId, L"Kick-off");
        SYSTEMTIME start = now;
        start.wHour = WORD(start.wHour == 23 ? 23 : start.wHour + 1);
        DateTime_SetSystemtime(GetDlgItem(dialog, kEventStartId), GDT_VALID, &start);
        SetItemText(dialog, kEventReminderId, L"90");
        status = TextOf(GetDlgItem(dialog, kEventStatusId));
        PressOk(dialog);
    });
    SendCommand(view.Handle(), kCmdRelatedAdd, BN_CLICKED);
    EXPECT_EQ(status, L"Planned");
    ASSERT_EQ(business.Count(kCalendarNotesTable), 1);
    EXPECT_EQ(business.Field(kCalendarNotesTable, L"1", kCalendarNoteStatus), L"Planned");
    wchar_t text[kReminderTextSize];
    EXPECT_TRUE(CollectEventReminders(business.Path(L"CalendarNotes").c_str(), now, text));
}
