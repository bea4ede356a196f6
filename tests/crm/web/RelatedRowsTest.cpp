// The related-item tables of the record pages: rows shown, changed, added and deleted, note
// attachments uploaded, and the rows that a save leaves alone.

#include "tests/crm/web/RecordPagesFixture.h"

#include "crm/web/RelatedItemsWebPage.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UnixTool.h"

#include <gtest/gtest.h>

namespace {

std::string Control(int base, int row, int offset) {
    return std::to_string(base + kRowIdStride * row + offset);
}

} // namespace

std::wstring RecordPages::AddNoteWithAttachment(const wchar_t* id, const wchar_t* fileName,
                                                const std::string& content) {
    std::wstring path =
        PutDataFile((L"Notes\\" + std::wstring(id) + L"\\" + fileName).c_str(), content);
    std::string encoded = UrlEncode(path);
    AddRecord(L"Notes", id,
              (L"NoteSubject=Plan&NoteRelatedToType=1&NoteRelatedToID=1&NoteAttachment=" +
               std::wstring(encoded.begin(), encoded.end()))
                  .c_str());
    return path;
}

std::map<std::wstring, std::string> RecordPages::AddAccountWithRowsOfSeveralLines() {
    AddRecord(L"Accounts", L"10",
              L"AccountName=Acme&AccountPhone=555-0100&AccountDescription=%0D%0Aafter%20a%20gap"
              L"&AccountBillingAddress=1%20Main%20St%0ASpringfield");
    AddRecord(L"Notes", L"1",
              L"NoteSubject=Call&Note=first%20line%0D%0Asecond%20line"
              L"&NoteRelatedToType=1&NoteRelatedToID=10");
    AddRecord(L"Todos", L"1",
              L"TodoName=Offer&TodoDescription=%0Aprices%0Aand%20terms%0D%0A"
              L"&TodoRelatedToType=1&TodoRelatedToID=10");
    AddRecord(L"Contacts", L"1",
              L"ContactFirstName=Ada&ContactPrimaryAddress=1%20Main%20St%0D%0ASpringfield"
              L"&ContactAccountID=10");
    AddRecord(L"CalendarNotes", L"1",
              L"CalendarNoteName=Visit&CalendarNoteType=Call%0D%0Aback"
              L"&CalendarNoteDateTimeStart=2030-01-02%2003%3A04%3A00"
              L"&CalendarNoteRelatedToType=1&CalendarNoteRelatedToID=10");
    std::map<std::wstring, std::string> files;
    for (const wchar_t* table : {L"Notes", L"Todos", L"Contacts", L"CalendarNotes"})
        files[table] = RecordFile(table, L"1");
    return files;
}

void RecordPages::ExpectAccountTenKeptItsLines() {
    EXPECT_EQ(Field(L"Accounts", L"10", "AccountDescription"), "\r\nafter a gap");
    EXPECT_EQ(Field(L"Accounts", L"10", "AccountBillingAddress"), "1 Main St\nSpringfield");
}

TEST_F(RecordPages, RowsShowTheOwnersItemsOnlyWithTheirRecordIds) {
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    AddRecord(L"Todos", L"4",
              L"TodoName=Mine&TodoStatus=Done&TodoRelatedToType=1&TodoRelatedToID=1");
    AddRecord(L"Todos", L"5", L"TodoName=Theirs&TodoRelatedToType=1&TodoRelatedToID=2");
    AddRecord(L"Todos", L"6", L"TodoName=Contacts&TodoRelatedToType=2&TodoRelatedToID=1");
    AddRecord(L"Contacts", L"9", L"ContactFirstName=Zed&ContactAccountID=1");
    std::map<std::string, std::string> form = ReadForm("/accountprop?id=1");
    EXPECT_EQ(form["iToDoRowLength"], "1");
    EXPECT_EQ(form[Control(kTodoRowBase, 0, 0)], "Mine");
    EXPECT_EQ(form[Control(kTodoRowBase, 0, 2)], "Done");
    EXPECT_EQ(form[Control(kTodoRowBase, 0, 4)], "4");
    EXPECT_EQ(form["iContactRowLength"], "1");
    EXPECT_EQ(form[Control(kContactRowBase, 0, 0)], "Zed");
    EXPECT_EQ(form["iNoteRowLength"], "0");
}

TEST_F(RecordPages, SavingAnAccountWithTwoToDosChangesExactlyThoseFiles) {
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    AddRecord(L"Todos", L"1", L"TodoName=One&TodoPriority=1&TodoRelatedToType=1&TodoRelatedToID=1");
    AddRecord(L"Todos", L"2", L"TodoName=Two&TodoPriority=2&TodoRelatedToType=1&TodoRelatedToID=1");
    AddRecord(L"Todos", L"3", L"TodoName=Other&TodoRelatedToType=1&TodoRelatedToID=2");
    AddRecord(L"Contacts", L"1", L"ContactFirstName=Ada&ContactAccountID=1");
    std::map<std::string, std::string> form = ReadForm("/accountprop?id=1");
    // Added on the desktop after the page was shown: not in the form, so it stays.
    AddRecord(L"Todos", L"4", L"TodoName=Desktop&TodoRelatedToType=1&TodoRelatedToID=1");
    std::string account = RecordFile(L"Accounts", L"1");
    std::string other = RecordFile(L"Todos", L"3");
    std::string contact = RecordFile(L"Contacts", L"1");
    std::string desktop = RecordFile(L"Todos", L"4");
    RawHttpResponse r =
        Submit("accountprop", form,
               {{Control(kTodoRowBase, 0, 1), "first"}, {Control(kTodoRowBase, 1, 3), "7"}});
    EXPECT_NE(r.body.find("window.location = 'main';"), std::string::npos) << r.body;
    EXPECT_EQ(Field(L"Todos", L"1", "TodoDescription"), "first");
    EXPECT_EQ(Field(L"Todos", L"2", "TodoPriority"), "7");
    EXPECT_EQ(Field(L"Todos", L"1", "TodoStatus"), "<missing>") << "unchanged cells stay unwritten";
    EXPECT_EQ(RecordFile(L"Accounts", L"1"), account);
    EXPECT_EQ(RecordFile(L"Todos", L"3"), other);
    EXPECT_EQ(RecordFile(L"Contacts", L"1"), contact);
    EXPECT_EQ(RecordFile(L"Todos", L"4"), desktop);
}

TEST_F(RecordPages, SavingAnAccountKeepsItsEventsStartsAndReminders) {
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    AddRecord(L"CalendarNotes", L"1",
              L"CalendarNoteName=Visit&CalendarNoteDateTimeStart=2024-05-06%2007%3A08%3A09"
              L"&CalendarNoteReminder=-1&CalendarNoteReminderDisplay=10"
              L"&CalendarNoteRelatedToType=1&CalendarNoteRelatedToID=1");
    std::string before = RecordFile(L"CalendarNotes", L"1");
    std::map<std::string, std::string> form = ReadForm("/accountprop?id=1");
    EXPECT_EQ(form[Control(kEventRowBase, 0, 6)], "2024-05-06 07:08");
    RawHttpResponse r = Submit("accountprop", form, {{"107", "Described"}});
    EXPECT_NE(r.body.find("window.location"), std::string::npos) << r.body;
    EXPECT_EQ(RecordFile(L"CalendarNotes", L"1"), before);
    // A changed start of a row is checked like the event page's; a bad one is refused.
    r = Submit("accountprop", form, {{Control(kEventRowBase, 0, 6), "2024-02-30 10:00"}});
    EXPECT_NE(r.body.find("Please make sure start date time is in YYYY-MM-DD HH:MM format"),
              std::string::npos);
    EXPECT_EQ(RecordFile(L"CalendarNotes", L"1"), before);
    r = Submit("accountprop", form, {{Control(kEventRowBase, 0, 6), "2031-01-02 03:04"}});
    EXPECT_EQ(Field(L"CalendarNotes", L"1", "CalendarNoteDateTimeStart"), "2031-01-02 03:04:00");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", "CalendarNoteReminder"), "-1");
}

TEST_F(RecordPages, NewRowsBecomeRecordsOfTheOwner) {
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    std::map<std::string, std::string> form = ReadForm("/accountprop?id=1");
    form["iContactRowLength"] = "1";
    form[Control(kContactRowBase, 0, 0)] = "Grace";
    form[Control(kContactRowBase, 0, 4)] = "grace@example.com";
    form["iEventRowLength"] = "1";
    form[Control(kEventRowBase, 0, 0)] = "Kick-off";
    form[Control(kEventRowBase, 0, 2)] = "Meeting";
    form[Control(kEventRowBase, 0, 5)] = "1:30";
    form[Control(kEventRowBase, 0, 6)] = "2030-03-04 05:06";
    form[Control(kEventRowBase, 0, 7)] = "15";
    RawHttpResponse r = Submit("accountprop", form, {});
    EXPECT_NE(r.body.find("window.location"), std::string::npos) << r.body;
    EXPECT_EQ(Field(L"Contacts", L"1", "ContactFirstName"), "Grace");
    EXPECT_EQ(Field(L"Contacts", L"1", "ContactAccountID"), "1");
    EXPECT_EQ(Field(L"Contacts", L"1", "ContactEmail"), "grace@example.com");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", "CalendarNoteRelatedToType"), "1");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", "CalendarNoteRelatedToID"), "1");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", "CalendarNoteType"), "Meeting");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", "CalendarNoteStatus"), " ");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", "CalendarNoteDuration"), "01:30");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", "CalendarNoteDateTimeStart"), "2030-03-04 05:06:00");
    EXPECT_EQ(Field(L"CalendarNotes", L"1", "CalendarNoteReminderDisplay"), "15");
}

TEST_F(RecordPages, RowChecksRefuseAnEmptyFirstControlButNotADeletedRow) {
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    AddRecord(L"Notes", L"1", L"NoteSubject=Keep&NoteRelatedToType=1&NoteRelatedToID=1");
    std::map<std::string, std::string> form = ReadForm("/accountprop?id=1");
    RawHttpResponse r = Submit("accountprop", form, {{Control(kNoteRowBase, 0, 0), ""}});
    EXPECT_NE(r.body.find("Please enter note subject(s)"), std::string::npos) << r.body;
    EXPECT_EQ(Field(L"Notes", L"1", "NoteSubject"), "Keep");
    form["iToDoRowLength"] = "1";
    r = Submit("accountprop", form, {});
    EXPECT_NE(r.body.find("Please enter to-do name(s)"), std::string::npos) << r.body;
    form.erase("iToDoRowLength");
    form["iContactRowLength"] = "1";
    r = Submit("accountprop", form, {});
    EXPECT_NE(r.body.find("Please enter contact name(s)"), std::string::npos) << r.body;
}

TEST_F(RecordPages, DeletingANoteRowRemovesTheNoteAndItsFolder) {
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    AddNoteWithAttachment(L"1", L"plan.txt", "plan");
    AddRecord(L"Notes", L"2", L"NoteSubject=Stays&NoteRelatedToType=1&NoteRelatedToID=1");
    std::map<std::string, std::string> form = ReadForm("/accountprop?id=1");
    ASSERT_EQ(form["iNoteRowLength"], "2");
    int planRow = form[Control(kNoteRowBase, 0, 3)] == "1" ? 0 : 1;
    RawHttpResponse r =
        Submit("accountprop", form, {{Control(kNoteRowBase, planRow, 0), "-11111"}});
    EXPECT_NE(r.body.find("window.location"), std::string::npos) << r.body;
    EXPECT_FALSE(RecordExists(L"Notes", L"1"));
    EXPECT_FALSE(FileExists(DataPath(L"Notes\\1")));
    EXPECT_TRUE(RecordExists(L"Notes", L"2"));
}

TEST_F(RecordPages, AForgedAttachmentPathOrForeignRowChangesNothing) {
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    std::wstring attachment = AddNoteWithAttachment(L"1", L"plan.txt", "plan");
    AddRecord(L"Notes", L"2", L"NoteSubject=Foreign&NoteRelatedToType=1&NoteRelatedToID=9");
    std::string before = RecordFile(L"Notes", L"1");
    std::string foreign = RecordFile(L"Notes", L"2");
    std::map<std::string, std::string> form = ReadForm("/accountprop?id=1");
    ASSERT_EQ(form[Control(kNoteRowBase, 0, 2)],
              HtmlUnescape(std::string(attachment.begin(), attachment.end())));
    form[Control(kNoteRowBase, 0, 2)] = "C:\\windows\\win.ini";
    // A second row that names another owner's note by its id.
    form["iNoteRowLength"] = "2";
    form[Control(kNoteRowBase, 1, 0)] = "-11111";
    form[Control(kNoteRowBase, 1, 3)] = "2";
    RawHttpResponse r = Submit("accountprop", form, {});
    EXPECT_NE(r.body.find("window.location"), std::string::npos) << r.body;
    EXPECT_EQ(RecordFile(L"Notes", L"1"), before);
    EXPECT_EQ(RecordFile(L"Notes", L"2"), foreign);
    EXPECT_TRUE(FileExists(attachment));
}

TEST_F(RecordPages, AnUploadedFileBecomesTheNewNotesAttachment) {
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    std::map<std::string, std::string> form = ReadForm("/accountprop?id=1");
    form["iNoteRowLength"] = "2";
    form[Control(kNoteRowBase, 0, 0)] = "Contract";
    form[Control(kNoteRowBase, 1, 0)] = "No file";
    RawHttpResponse r = SubmitMultipart(
        "accountprop", form, {},
        {{Control(kNoteRowBase, 0, 2), "C:\\Users\\ann\\..\\contract & terms.txt", "signed"},
         {Control(kNoteRowBase, 1, 2), "", ""}});
    EXPECT_NE(r.body.find("window.location = 'main';"), std::string::npos) << r.body;
    std::wstring expected = BusinessFolder(0) + L"\\Notes\\1\\contract & terms.txt";
    EXPECT_EQ(Field(L"Notes", L"1", "NoteAttachment"),
              std::string(expected.begin(), expected.end()));
    EXPECT_EQ(ReadFileBytes(expected), "signed");
    EXPECT_EQ(Field(L"Notes", L"1", "NoteRelatedToID"), "1");
    std::string none = Field(L"Notes", L"2", "NoteAttachment");
    EXPECT_TRUE(none == "<missing>" || none.empty()) << none;
    EXPECT_FALSE(FileExists(DataPath(L"Notes\\2")));
    // The link of the shown row opens the file even with the ampersand in its name.
    RawHttpResponse page = Get("/accountprop?id=1", cookie);
    size_t link = page.body.find("openattachedfile?file=");
    ASSERT_NE(link, std::string::npos);
    std::string href = page.body.substr(link, page.body.find('"', link) - link);
    RawHttpResponse file = Get("/" + HtmlUnescape(href), cookie);
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.body, "signed");
}

TEST_F(RecordPages, AReplacedAttachmentIsCopiedBeforeTheOldOneGoes) {
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    std::wstring old = AddNoteWithAttachment(L"1", L"old.txt", "old");
    std::map<std::string, std::string> form = ReadForm("/accountprop?id=1");
    // Names that are not plain file names are refused; the attachment stays.
    for (const char* bad : {"CON.txt", "a:b.txt", "..", "trail."}) {
        SubmitMultipart("accountprop", form, {}, {{Control(kNoteRowBase, 0, 2), bad, "evil"}});
        EXPECT_EQ(ReadFileBytes(old), "old") << bad;
    }
    SubmitMultipart("accountprop", form, {}, {{Control(kNoteRowBase, 0, 2), "new.txt", "new"}});
    std::wstring replaced = DataPath(L"Notes\\1\\new.txt");
    EXPECT_EQ(ReadFileBytes(replaced), "new");
    EXPECT_FALSE(FileExists(old));
    EXPECT_EQ(Field(L"Notes", L"1", "NoteAttachment"),
              std::string(replaced.begin(), replaced.end()));
    // Removing the file in the browser empties the cell: the attachment goes.
    form = ReadForm("/accountprop?id=1");
    Submit("accountprop", form, {{Control(kNoteRowBase, 0, 2), ""}});
    EXPECT_FALSE(FileExists(replaced));
    EXPECT_EQ(Field(L"Notes", L"1", "NoteAttachment"), "");
}

TEST_F(RecordPages, AnOwnerWithAThousandNotesSavesCorrectly) {
    AddRecord(L"Accounts", L"1", L"AccountName=Acme");
    for (int i = 1; i <= 1000; ++i)
        AddRecord(
            L"Notes", std::to_wstring(i).c_str(),
            (L"NoteSubject=N" + std::to_wstring(i) + L"&NoteRelatedToType=1&NoteRelatedToID=1")
                .c_str());
    std::map<std::string, std::string> form = ReadForm("/accountprop?id=1");
    ASSERT_EQ(form["iNoteRowLength"], "1000");
    std::string lastId = form[Control(kNoteRowBase, 999, 3)];
    std::string row960Id = form[Control(kNoteRowBase, 960, 3)];
    ASSERT_FALSE(lastId.empty());
    form["iToDoRowLength"] = "1";
    form[Control(kTodoRowBase, 0, 0)] = "New to-do";
    RawHttpResponse r =
        Submit("accountprop", form,
               {{Control(kNoteRowBase, 999, 1), "last"}, {Control(kNoteRowBase, 960, 1), "960th"}});
    EXPECT_NE(r.body.find("window.location"), std::string::npos) << r.body.substr(0, 400);
    std::wstring last(lastId.begin(), lastId.end()), row960(row960Id.begin(), row960Id.end());
    EXPECT_EQ(Field(L"Notes", last.c_str(), "Note"), "last");
    EXPECT_EQ(Field(L"Notes", row960.c_str(), "Note"), "960th");
    EXPECT_EQ(CountRecords(L"Notes"), 1000);
    EXPECT_EQ(Field(L"Todos", L"1", "TodoName"), "New to-do");
    EXPECT_EQ(Field(L"Todos", L"1", "TodoRelatedToID"), "1");
}

TEST_F(RecordPages, AnUploadWithoutASessionIsAnsweredAndItsConnectionClosed) {
    std::string boundary = "----B";
    std::string body = MultipartBody(boundary, {{"101", "X"}, {"submit", "Save"}},
                                     {{"100000002", "x.txt", std::string(50000, 'x')}});
    RawHttpClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    client.Send("POST /accountprop HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                "multipart/form-data; boundary=" +
                boundary + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                body + GetRequest("/main"));
    RawHttpResponse r = client.Read(20000);
    EXPECT_EQ(r.status, 302);
    EXPECT_NE(r.Header("Location").find("logon"), std::string::npos);
    EXPECT_TRUE(client.WaitClosed(10000)) << "the unread body must not become a request";
    EXPECT_EQ(CountRecords(L"Accounts"), 0);
}

TEST_F(RecordPages, AnUploadAboveTheLimitIsRefused) {
    RawHttpClient client;
    ASSERT_TRUE(client.Connect(server.Port()));
    client.Send("POST /accountprop HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: " + cookie +
                "\r\nContent-Type: multipart/form-data; boundary=x\r\nContent-Length: "
                "20000001\r\n\r\n--x\r\n");
    RawHttpResponse r = client.Read(20000);
    EXPECT_EQ(r.status, 500);
    EXPECT_NE(r.head.find("Content Length Too Long"), std::string::npos);
    EXPECT_TRUE(client.WaitClosed(10000));
}

TEST_F(RecordPages, CurlUploadsANoteAttachment) {
    AddRecord(L"Leads", L"1", L"LeadFirstName=Bo");
    std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    std::string file = "/tmp/corvane-web2-upload-" + std::to_string(GetCurrentProcessId()) + ".txt";
    std::string out;
    int code = RunUnixShell("(printf 'curl body' > " + file + " && curl -s -b '" + cookie +
                                "' -F id=1 -F 102=Bo " + "-F iNoteRowLength=1 -F " +
                                Control(kNoteRowBase, 0, 0) + "=Brochure -F " +
                                Control(kNoteRowBase, 0, 2) + "=@" + file + " -F submit=Save " +
                                base + "/leadprop; rm -f " + file + ")",
                            &out);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("window.location = 'main?type=3';"), std::string::npos) << out;
    EXPECT_EQ(Field(L"Notes", L"1", "NoteRelatedToType"), "3");
    std::string path = Field(L"Notes", L"1", "NoteAttachment");
    std::wstring widePath(path.begin(), path.end());
    EXPECT_EQ(ReadFileBytes(widePath), "curl body");
}

TEST_F(RecordPages, AnOwnerSaveLeavesUntouchedRowsOfSeveralLinesAsTheyWere) {
    std::map<std::wstring, std::string> before = AddAccountWithRowsOfSeveralLines();
    std::map<std::string, std::string> form = ReadForm("/accountprop?id=10");
    EXPECT_EQ(form[Control(kNoteRowBase, 0, 1)], "first line\r\nsecond line");
    RawHttpResponse r = Submit("accountprop", form, {{"120", "555-0199"}});
    EXPECT_NE(r.body.find("window.location"), std::string::npos) << r.body;
    EXPECT_EQ(Field(L"Accounts", L"10", "AccountPhone"), "555-0199");
    ExpectAccountTenKeptItsLines();
    for (const auto& file : before)
        EXPECT_EQ(RecordFile(file.first.c_str(), L"1"), file.second)
            << testing::PrintToString(file.first);
    // An edited cell of several lines keeps its line breaks.
    r = Submit("accountprop", form, {{Control(kNoteRowBase, 0, 1), "one\r\ntwo\r\nthree"}});
    EXPECT_EQ(Field(L"Notes", L"1", "Note"), "one\r\ntwo\r\nthree");
}
