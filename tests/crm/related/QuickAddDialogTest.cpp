#include "RelatedTestSupport.h"

#include "crm/records/RecordFields.h"
#include "crm/related/QuickAddDialogs.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

void PutAda(TestBusiness& business) {
    business.Put(
        kContactsTable, L"1",
        {{kContactSalutation, L"Ms."}, {kContactFirstName, L"Ada"}, {kContactLastName, L"Byron"}});
}

} // namespace

TEST(QuickAddContact, ADuplicateFullNameIsRefusedWithTheBalloonAndNothingIsWritten) {
    TestBusiness business;
    PutAda(business);
    std::wstring text, title;
    bool stayedOpen = false;
    WhenWindowShows(L"Add Contact", [&](HWND dialog) {
        SetItemText(dialog, kContactPrefixId, L"  Ms.");
        SetItemText(dialog, kContactFirstNameId, L"Ada ");
        SetItemText(dialog, kContactLastNameId, L"Byron");
        PressOk(dialog);
        text = BalloonTextOf(dialog, kContactFirstNameId);
        title = BalloonTitleOf(dialog, kContactFirstNameId);
        stayedOpen = IsWindow(dialog) && IsWindowVisible(dialog);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ContactDialogValues values;
    EXPECT_FALSE(RunContactDialog(nullptr, true, business.Options(), values));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(text, L"A contact already exists with same name. Please edit name details.");
    EXPECT_BALLOON_TITLE(title, L"Invalid Contact Name");
    EXPECT_EQ(business.Count(kContactsTable), 1);
    EXPECT_EQ(values.id[0], 0);
}

TEST(QuickAddContact, EditingAContactWithoutChangingItsNameSavesIt) {
    TestBusiness business;
    PutAda(business);
    ContactDialogValues values;
    wcscpy(values.id, L"1");
    wcscpy(values.prefix, L"Ms.");
    wcscpy(values.firstName, L"Ada");
    wcscpy(values.lastName, L"Byron");
    std::wstring caption;
    WhenWindowShows(L"Edit Contact", [&](HWND dialog) {
        caption = TextOf(dialog);
        SetItemText(dialog, kContactEmailId, L"ada@example.com");
        PressOk(dialog);
    });
    ASSERT_TRUE(RunContactDialog(nullptr, false, business.Options(), values));
    EXPECT_EQ(caption, L"Edit Contact");
    EXPECT_STREQ(values.id, L"1");
    EXPECT_EQ(business.Field(kContactsTable, L"1", kContactEmail), L"ada@example.com");
    EXPECT_EQ(business.Count(kContactsTable), 1);
}

TEST(QuickAddContact, FirstNameAndEmailChecksKeepTheDialogOpen) {
    TestBusiness business;
    std::wstring noName, badEmail;
    WhenWindowShows(L"Add Contact", [&](HWND dialog) {
        PressOk(dialog);
        noName = BalloonTextOf(dialog, kContactFirstNameId);
        SetItemText(dialog, kContactFirstNameId, L"Grace");
        SetItemText(dialog, kContactEmailId, L"grace@");
        PressOk(dialog);
        badEmail = BalloonTextOf(dialog, kContactEmailId);
        SetItemText(dialog, kContactEmailId, L"grace@example.com");
        PressOk(dialog);
    });
    ContactDialogValues values;
    ASSERT_TRUE(RunContactDialog(nullptr, true, business.Options(), values));
    EXPECT_EQ(noName, L"Please enter first name");
    EXPECT_EQ(badEmail, L"Please enter a valid email address.");
    EXPECT_EQ(business.Field(kContactsTable, values.id, kContactFirstName), L"Grace");
    EXPECT_EQ(business.Field(kContactsTable, values.id, kContactEmail), L"grace@example.com");
}

TEST(QuickAddTodo, AStatusNotInTheListShowsTheEmptyItemAndCancelKeepsTheValues) {
    TodoDialogValues values;
    wcscpy(values.name, L"Call back");
    wcscpy(values.status, L"Someday");
    values.priority = 7;
    int selected = -2;
    std::wstring priority;
    WhenWindowShows(L"Edit To-Do", [&](HWND dialog) {
        selected = int(SendDlgItemMessageW(dialog, kTodoStatusId, CB_GETCURSEL, 0, 0));
        wchar_t text[32];
        GetDlgItemTextW(dialog, kTodoPriorityId, text, 32);
        priority = text;
        SetItemText(dialog, kTodoTaskId, L"Changed");
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(RunTodoDialog(nullptr, false, values));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(priority, L"7");
    EXPECT_STREQ(values.name, L"Call back");
}

TEST(QuickAddEvent, NoStartTimeGivesZeroAndTheDurationComesBackAsHoursAndMinutes) {
    TestBusiness business;
    EventDialogValues values;
    wcscpy(values.topic, L"Review");
    wcscpy(values.duration, L"01:30");
    values.startTime = 0;
    values.reminder = -1;
    std::wstring reminder;
    WhenWindowShows(L"Add Event", [&](HWND dialog) {
        wchar_t text[32];
        GetDlgItemTextW(dialog, kEventReminderId, text, 32);
        reminder = text;
        PressOk(dialog);
    });
    ASSERT_TRUE(RunEventDialog(nullptr, true, business.Options(), values));
    EXPECT_EQ(reminder, L"");
    EXPECT_EQ(values.startTime, 0);
    EXPECT_STREQ(values.duration, L"01:30");
    EXPECT_EQ(values.reminder, 0);
}

TEST(QuickAddNote, OkNeedsASubject) {
    NoteDialogValues values;
    std::wstring balloon;
    WhenWindowShows(L"Add Note", [&](HWND dialog) {
        PressOk(dialog);
        balloon = BalloonTextOf(dialog, kNoteSubjectId);
        SetItemText(dialog, kNoteSubjectId, L"  Minutes  ");
        SetItemText(dialog, kNoteAttachmentId, L" C:\\a.txt ");
        PressOk(dialog);
    });
    ASSERT_TRUE(RunNoteDialog(nullptr, true, values));
    EXPECT_EQ(balloon, L"Please enter the subject.");
    EXPECT_STREQ(values.subject, L"Minutes");
    EXPECT_STREQ(values.attachment, L"C:\\a.txt");
}

TEST(QuickAddContact, TheEmailBoxTakesTheListsTheContactPanelStores) {
    const struct {
        const wchar_t* typed;
        bool taken;
    } cases[] = {
        {L"grace@example.com, ada@example.org", true},
        {L"grace@example.com,\tada@example.org", true},
        {L"grace@example.com, not an address", false},
        {L"grace@example.com; ada@example.org", false},
    };
    for (const auto& c : cases) {
        TestBusiness business;
        std::wstring balloon;
        WhenWindowShows(L"Add Contact", [&](HWND dialog) {
            SetItemText(dialog, kContactFirstNameId, L"Grace");
            SetItemText(dialog, kContactEmailId, c.typed);
            PressOk(dialog);
            if (IsWindow(dialog) && IsWindowVisible(dialog)) {
                balloon = BalloonTextOf(dialog, kContactEmailId);
                SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            }
        });
        ContactDialogValues values;
        EXPECT_EQ(RunContactDialog(nullptr, true, business.Options(), values), c.taken) << c.typed;
        if (c.taken) {
            EXPECT_EQ(business.Field(kContactsTable, values.id, kContactEmail), c.typed);
        } else {
            EXPECT_EQ(balloon, L"Please enter a valid email address.") << c.typed;
            EXPECT_EQ(business.Count(kContactsTable), 0) << c.typed;
        }
    }
}
