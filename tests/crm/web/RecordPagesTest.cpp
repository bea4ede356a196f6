// The record pages end to end over raw HTTP: creating, loading and saving each kind, the
// checks, and the save that writes only what the form changed.

#include "tests/crm/web/RecordPagesFixture.h"

#include "crm/web/RelatedItemsWebPage.h"
#include "quarn/store/LRecord.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

namespace {

std::string Id(int n) {
    return std::to_string(n);
}

} // namespace

TEST_F(RecordPages, AddNewAccountShowsEmptyControlsAndCreatesTheLowestFreeNumber) {
    AddRecord(L"Accounts", L"1", L"AccountName=First");
    AddRecord(L"Accounts", L"3", L"AccountName=Third");
    RawHttpResponse page = Get("/accountprop", cookie);
    EXPECT_NE(page.body.find("<title>Corvane - Add New Account</title>"), std::string::npos);
    EXPECT_NE(page.body.find("id=101 name=101 type=text value=''"), std::string::npos);
    std::map<std::string, std::string> form = ReadForm("/accountprop");
    RawHttpResponse r = Submit("accountprop", form, {{"101", "  Second Ltd  "}, {"120", "555"}});
    EXPECT_NE(r.body.find("window.location = 'main';"), std::string::npos) << r.body;
    EXPECT_EQ(Field(L"Accounts", L"2", "AccountName"), "Second Ltd");
    EXPECT_EQ(Field(L"Accounts", L"2", "AccountPhone"), "555");
    EXPECT_EQ(CountRecords(L"Accounts"), 3);
}

TEST_F(RecordPages, SeparateOldAddressFieldsAreJoinedAndMigratedWhenShown) {
    AddRecord(
        L"Accounts", L"4",
        L"AccountName=Globex&AccountBillingStreet=1%20Main%20St&AccountBillingCity=Springfield"
        L"&AccountBillingCountry=USA");
    std::map<std::string, std::string> form = ReadForm("/accountprop?id=4");
    EXPECT_EQ(form["110"], "1 Main St\r\nSpringfield\r\nUSA\r\n");
    EXPECT_EQ(Field(L"Accounts", L"4", "AccountBillingAddress"),
              "1 Main St\r\nSpringfield\r\nUSA\r\n");
    std::string street = Field(L"Accounts", L"4", "AccountBillingStreet");
    EXPECT_TRUE(street.empty() || street == "<missing>") << street;
}

TEST_F(RecordPages, UnchangedTextAreasKeepTheirLineBreaksWhenAnotherFieldIsSaved) {
    AddRecord(L"Accounts", L"4",
              L"AccountName=Globex&AccountDescription=%0D%0Aafter%20a%20blank%20line"
              L"&AccountBillingAddress=1%20Main%20St%0ASpringfield%0A");
    std::map<std::string, std::string> form = ReadForm("/accountprop?id=4");
    RawHttpResponse r = Submit("accountprop", form, {{"120", "555-0123"}});
    EXPECT_NE(r.body.find("window.location"), std::string::npos) << r.body;
    EXPECT_EQ(Field(L"Accounts", L"4", "AccountPhone"), "555-0123");
    EXPECT_EQ(Field(L"Accounts", L"4", "AccountDescription"), "\r\nafter a blank line");
    EXPECT_EQ(Field(L"Accounts", L"4", "AccountBillingAddress"), "1 Main St\nSpringfield\n");
    // A line break the user adds is a change.
    Submit("accountprop", form, {{"107", "\r\nafter a blank line\r\n"}});
    EXPECT_EQ(Field(L"Accounts", L"4", "AccountDescription"), "\r\nafter a blank line\r\n");
}

TEST_F(RecordPages, AccountChecksRefuseAndSaveNothing) {
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    AddRecord(L"Accounts", L"2", L"AccountName=Globex");
    struct Case {
        std::string page;
        std::map<std::string, std::string> changes;
        const char* message;
    } cases[] = {
        {"/accountprop",
         {{"101", "Acme"}},
         "An account already exists using the same Account Name.  Please use another Account "
         "Name."},
        {"/accountprop?id=2",
         {{"101", "Acme"}},
         "An account already exists using the same Account Name."},
        {"/accountprop?id=2", {{"101", " "}}, "Please enter an account name."},
        {"/accountprop?id=2", {{"105", "12a"}}, "Number of Employees should be numerical."},
        {"/accountprop?id=2", {{"123", "not an address"}}, "Please enter a valid Email address."},
    };
    for (const Case& c : cases) {
        std::string before = RecordFile(L"Accounts", L"2");
        RawHttpResponse r = Submit("accountprop", ReadForm(c.page), c.changes);
        EXPECT_NE(r.body.find(c.message), std::string::npos) << c.page << "\n" << r.body;
        EXPECT_NE(r.body.find("DisableSubmits(false);"), std::string::npos);
        EXPECT_EQ(RecordFile(L"Accounts", L"2"), before);
        EXPECT_EQ(CountRecords(L"Accounts"), 2);
    }
}

TEST_F(RecordPages, RenamingTheOwnCompanysAccountRenamesTheCompany) {
    AddRecord(L"Accounts", L"1", L"AccountName=Alpha%20Ltd");
    RawHttpResponse r =
        Submit("accountprop", ReadForm("/accountprop?id=1"), {{"101", "Alpha Group"}});
    EXPECT_NE(r.body.find("window.location"), std::string::npos) << r.body;
    EXPECT_EQ(Field(L"Misc", L"Company", "Name"), "Alpha Group");
}

TEST_F(RecordPages, EventStartsAreCheckedAsDatesAndStoredWithSeconds) {
    struct Case {
        const char* start;
        const char* stored; // null: refused
    } cases[] = {
        {"2027-02-30 10:00", nullptr}, {"2028-02-29 10:00", "2028-02-29 10:00:00"},
        {"2027-02-29 10:00", nullptr}, {"2045-12-31 23:59", "2045-12-31 23:59:00"},
        {"2028-02-29 24:00", nullptr}, {"2028-02-29 10:60", nullptr},
        {"2028-2-29 10:00", nullptr},  {"", nullptr},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> form = ReadForm("/eventprop");
        RawHttpResponse r = Submit("eventprop", form, {{"101", "Call Bob"}, {"108", c.start}});
        if (!c.stored) {
            EXPECT_NE(r.body.find("Please make sure start date time is in YYYY-MM-DD HH:MM "
                                  "format and is a valid date and time."),
                      std::string::npos)
                << c.start;
            EXPECT_EQ(CountRecords(L"CalendarNotes"), 0) << c.start;
        } else {
            EXPECT_NE(r.body.find("window.location = 'main?type=5';"), std::string::npos)
                << c.start << r.body;
            EXPECT_EQ(Field(L"CalendarNotes", L"1", "CalendarNoteDateTimeStart"), c.stored);
            EXPECT_EQ(Field(L"CalendarNotes", L"1", "CalendarNoteDuration"), "00:00");
            // As the web's delete does: the number is free again for the next new event.
            ASSERT_TRUE(LRecord::Delete((BusinessFolder(0) + L"\\CalendarNotes").c_str(), L"1"));
        }
    }
}

TEST_F(RecordPages, EventDurationAndReminderChecks) {
    struct Case {
        const char* control;
        const char* value;
        const char* message;
    } cases[] = {
        {"107", "25:00", "Please make sure duration is in HH:MM format."},
        {"107", "x", "Please make sure duration is in HH:MM format."},
        {"109", "-5", "The reminder time must be a positive number."},
        {"109", "1.2.3", "The reminder time must be a positive number."},
    };
    for (const Case& c : cases) {
        RawHttpResponse r =
            Submit("eventprop", ReadForm("/eventprop"),
                   {{"101", "Call"}, {"108", "2028-01-01 09:00"}, {c.control, c.value}});
        EXPECT_NE(r.body.find(c.message), std::string::npos) << c.value << r.body;
    }
    RawHttpResponse ok =
        Submit("eventprop", ReadForm("/eventprop"),
               {{"101", "Call"}, {"108", "2028-01-01 09:00"}, {"107", "1:5"}, {"109", "1,015"}});
    EXPECT_NE(ok.body.find("window.location"), std::string::npos) << ok.body;
    EXPECT_EQ(Field(L"CalendarNotes", L"1", "CalendarNoteDuration"), "01:05");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", "CalendarNoteReminder"), "1015");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", "CalendarNoteReminderDisplay"), "1015");
}

TEST_F(RecordPages, AnUnchangedEventPageSavesAndKeepsItsStartAndReminder) {
    AddRecord(
        L"CalendarNotes", L"7",
        L"CalendarNoteName=Review&CalendarNoteDateTimeStart=2024-05-06%2007%3A08%3A09"
        L"&CalendarNoteReminder=-1&CalendarNoteReminderDisplay=15&CalendarNoteDuration=01%3A30");
    std::map<std::string, std::string> form = ReadForm("/eventprop?id=7");
    EXPECT_EQ(form["108"], "2024-05-06 07:08");
    EXPECT_EQ(form["109"], "");
    RawHttpResponse r = Submit("eventprop", form, {{"110", "Agenda"}});
    EXPECT_NE(r.body.find("window.location = 'main?type=5';"), std::string::npos) << r.body;
    EXPECT_EQ(Field(L"CalendarNotes", L"7", "CalendarNoteDateTimeStart"), "2024-05-06 07:08:09");
    EXPECT_EQ(Field(L"CalendarNotes", L"7", "CalendarNoteReminder"), "-1");
    EXPECT_EQ(Field(L"CalendarNotes", L"7", "CalendarNoteDescription"), "Agenda");
}

TEST_F(RecordPages, TodoPriorityMustBeNumerical) {
    for (const char* priority : {"high", "", "1x"}) {
        RawHttpResponse r =
            Submit("todoprop", ReadForm("/todoprop"), {{"101", "Call"}, {"104", priority}});
        EXPECT_NE(r.body.find("Priority should be numerical."), std::string::npos) << priority;
    }
    EXPECT_EQ(CountRecords(L"Todos"), 0);
    RawHttpResponse ok = Submit("todoprop", ReadForm("/todoprop"),
                                {{"101", " Call "}, {"104", " 3 "}, {"103", "2$Done"}});
    EXPECT_NE(ok.body.find("window.location = 'main?type=4';"), std::string::npos) << ok.body;
    EXPECT_EQ(Field(L"Todos", L"1", "TodoName"), "Call");
    EXPECT_EQ(Field(L"Todos", L"1", "TodoPriority"), "3");
    EXPECT_EQ(Field(L"Todos", L"1", "TodoStatus"), "Done");
}

TEST_F(RecordPages, ToDoReferToNameStoresTheOwnersTypeAndId) {
    AddRecord(L"Accounts", L"5", L"AccountName=Acme");
    AddRecord(L"Todos", L"1", L"TodoName=Call&TodoPriority=1");
    std::map<std::string, std::string> form = ReadForm("/todoprop?id=1");
    RawHttpResponse r = Submit("todoprop", form, {{"105", "1$Account"}, {"106", "1$Acme"}});
    EXPECT_NE(r.body.find("window.location"), std::string::npos) << r.body;
    EXPECT_EQ(Field(L"Todos", L"1", "TodoRelatedToType"), "1");
    EXPECT_EQ(Field(L"Todos", L"1", "TodoRelatedToID"), "5");
    form = ReadForm("/todoprop?id=1");
    EXPECT_EQ(form["105"], "1$Account");
    EXPECT_EQ(form["106"], "1$Acme");
}

TEST_F(RecordPages, ASelectKeepsAStoredTextThatIsNotAmongItsChoices) {
    AddRecord(L"Leads", L"1", L"LeadFirstName=Bo&LeadSource=Billboard&LeadEmployees=7");
    std::map<std::string, std::string> form = ReadForm("/leadprop?id=1");
    RawHttpResponse r = Submit("leadprop", form, {{"105", "CEO"}});
    EXPECT_NE(r.body.find("window.location = 'main?type=3';"), std::string::npos) << r.body;
    EXPECT_EQ(Field(L"Leads", L"1", "LeadSource"), "Billboard");
    EXPECT_EQ(Field(L"Leads", L"1", "LeadTitle"), "CEO");
}

TEST_F(RecordPages, ContactPageChecksNamesAndLinksTheAccount) {
    AddRecord(L"Accounts", L"3", L"AccountName=Acme");
    AddRecord(L"Contacts", L"1",
              L"ContactSalutation=Ms.&ContactFirstName=Ada&ContactLastName=Byron");
    RawHttpResponse dup = Submit("contactprop", ReadForm("/contactprop"),
                                 {{"101", "Ms."}, {"102", "Ada"}, {"103", "Byron"}});
    EXPECT_NE(dup.body.find("A contact already exists with same name. Please edit name details."),
              std::string::npos)
        << dup.body;
    RawHttpResponse ok = Submit("contactprop", ReadForm("/contactprop"),
                                {{"102", "Bob"}, {"109", "1$Acme"}, {"116", "on"}});
    EXPECT_NE(ok.body.find("window.location = 'main?type=2';"), std::string::npos) << ok.body;
    EXPECT_EQ(Field(L"Contacts", L"2", "ContactAccountID"), "3");
    EXPECT_EQ(Field(L"Contacts", L"2", "ContactDoNotCall"), "1");
}

TEST_F(RecordPages, ADesktopEditOfAnotherFieldMadeWhileThePageWasOpenSurvives) {
    AddRecord(L"Accounts", L"1", L"AccountName=Acme&AccountPhone=111&AccountDescription=Old");
    std::map<std::string, std::string> form = ReadForm("/accountprop?id=1");
    // The desktop changes the phone while the browser still shows 111.
    {
        LRecord account;
        ASSERT_TRUE(account.Open(L"1", (BusinessFolder(0) + L"\\Accounts").c_str()));
        account.SetString(L"AccountPhone", L"222");
        ASSERT_TRUE(account.Flush());
    }
    RawHttpResponse r = Submit("accountprop", form, {{"107", "New"}});
    EXPECT_NE(r.body.find("window.location"), std::string::npos) << r.body;
    EXPECT_EQ(Field(L"Accounts", L"1", "AccountPhone"), "222");
    EXPECT_EQ(Field(L"Accounts", L"1", "AccountDescription"), "New");
}

TEST_F(RecordPages, ASecondProcessWritingOneFieldAndThePageSavingAnotherBothSurvive) {
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    std::wstring folder = BusinessFolder(0) + L"\\Accounts";
    ChildProcess writer;
    ASSERT_TRUE(writer.Start(L"record_writer", L"\"" + folder + L"\" 1 Desk 150"));
    std::string description;
    for (int i = 0; i < 10; ++i) {
        description = "Round " + Id(i);
        RawHttpResponse r =
            Submit("accountprop", ReadForm("/accountprop?id=1"), {{"107", description}});
        EXPECT_NE(r.body.find("window.location"), std::string::npos) << r.body;
    }
    EXPECT_EQ(writer.Wait(120000), 0);
    EXPECT_EQ(Field(L"Accounts", L"1", "DeskLast"), "150");
    EXPECT_EQ(Field(L"Accounts", L"1", "AccountDescription"), description);
    EXPECT_EQ(Field(L"Accounts", L"1", "AccountName"), "Acme");
}

TEST_F(RecordPages, AViewerSeesNoEditingAndItsSaveChangesNothing) {
    AddAccount(L"vic@example.com", L"secret1", L"3", L"\"Alpha Ltd\"", kPrimaryName);
    std::string viewer = SessionFrom(PostLogon("vic@example.com", "secret1"));
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    AddRecord(L"Notes", L"1", L"NoteSubject=Hello&NoteRelatedToType=1&NoteRelatedToID=1");
    RawHttpResponse page = Get("/accountprop?id=1", viewer);
    EXPECT_NE(page.body.find("Hello"), std::string::npos);
    EXPECT_EQ(page.body.find("Add Note"), std::string::npos);
    EXPECT_EQ(page.body.find("type=file"), std::string::npos);
    EXPECT_EQ(page.body.find("trash.gif"), std::string::npos);
    EXPECT_EQ(page.body.find("value='Save'"), std::string::npos);
    std::string before = RecordFile(L"Accounts", L"1");
    RawHttpResponse r = Post("/accountprop", "id=1&101=Changed&submit=Save", viewer);
    EXPECT_EQ(RecordFile(L"Accounts", L"1"), before);
}
