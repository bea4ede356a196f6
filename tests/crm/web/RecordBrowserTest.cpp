// A real browser on the record pages: headless Chromium logs on, opens an account, edits a
// field, adds a note row with a file chosen for its upload, saves, and the record files are
// read; the account page and a to-do page are saved as screenshots.

#include "tests/crm/web/BrowserDriver.h"
#include "tests/crm/web/RecordPagesFixture.h"
#include "tests/support/UnixTool.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

// Logs on in the frame, then runs the page's own steps on each later load.
std::string DriverPage(const std::string& steps,
                       const std::string& frameStyle = "width:1180px;height:760px") {
    return R"(<html><body style="margin:0">
<iframe id=f src="logon" style=")" +
           frameStyle + R"(;border:0"></iframe>
<script>
var f = document.getElementById('f');
var step = 0;
function report(text) { var x = new XMLHttpRequest(); x.open('GET', 'e2eresult?r=' + encodeURIComponent(text), false); x.send(null); }
f.onload = function() {
  var d = f.contentDocument;
  var w = f.contentWindow;
  step++;
  if (step == 1) {
    d.getElementById('101').value = 'ann@example.com';
    d.getElementById('102').value = 'secret1';
    d.getElementsByName('submit')[0].click();
    return;
  }
)" + steps +
           R"(
};
</script></body></html>)";
}

const char kAccountSteps[] = R"(
  if (step == 2) {
    report('main:' + d.location.pathname);
    f.src = 'accountprop?id=1';
  } else if (step == 3) {
    report('account:' + d.title);
    d.getElementById('107').value = 'Edited in Chromium';
    w.doAddNoteRow();
    var count = d.getElementById('iNoteRowLength').value;
    var first = 100000000 + 10 * (count - 1);
    d.getElementById(String(first)).value = 'Browser note';
    var input = d.getElementById(String(first + 2));
    var dt = new w.DataTransfer();
    dt.items.add(new w.File(['uploaded by chromium'], 'chromium note.txt', {type: 'text/plain'}));
    input.files = dt.files;
    report('file:' + input.files.length + ' ' + input.files[0].name);
    d.getElementById('54546').click();
  } else if (step == 4) {
    report('after save:' + d.location.pathname + d.location.search);
    f.src = 'accountprop?id=1';
  } else if (step == 5) {
    var link = d.querySelector('a[href^="openattachedfile"]');
    report('shown:' + (link ? link.textContent : 'no link'));
    // The screenshot shows the related tables.
    d.querySelector('table.hltbl').scrollIntoView();
  }
)";

const char kPhoneOnlySteps[] = R"(
  if (step == 2) {
    f.src = 'accountprop?id=10';
  } else if (step == 3) {
    report('note:' + JSON.stringify(d.getElementById('100000001').value));
    d.getElementById('120').value = '555-0199';
    d.getElementById('54546').click();
  } else if (step == 4) {
    report('after save:' + d.location.pathname);
  }
)";

// The account page in a frame 1,280 pixels wide: whether anything sticks out to the right,
// then the frame at the whole window's width for the picture.
const char kWidthSteps[] = R"(
  if (step == 2) {
    f.src = 'accountprop?id=1';
  } else if (step == 3) {
    f.style.width = '1280px';
    var root = d.documentElement;
    var tables = d.querySelectorAll('table.hltbl');
    var events = tables[2].querySelectorAll('th');
    var right = function(e) { return Math.ceil(e.getBoundingClientRect().right); };
    report('page:' + root.scrollWidth + ' ' + root.clientWidth);
    report('cancel:' + right(d.getElementById('54548')));
    report('event delete:' + right(events[events.length - 1]));
    f.style.width = '1366px';
    tables[2].scrollIntoView();
  }
)";

const char kTodoSteps[] = R"(
  if (step == 2) {
    f.src = 'todoprop?id=1';
  } else if (step == 3) {
    report('todo:' + d.title + ' ' + d.getElementById('104').value);
  }
)";

// Runs the driver page in a window of that size and answers the browser's reports; a test
// failure when their number differs or no screenshot was saved.
std::vector<std::wstring> DriveChromium(RunningWebServer& server, const wchar_t* driverName,
                                        const std::string& driverPage,
                                        const std::string& screenshot,
                                        const std::string& windowSize, size_t expectedReports) {
    StartBrowserReports();
    server.PutFile(driverName, driverPage);
    std::string output;
    std::string name(driverName, driverName + wcslen(driverName));
    EXPECT_EQ(RunChromium(server.Port(), name, screenshot, 20000, &output, windowSize), 0)
        << output;
    std::vector<std::wstring> reports = BrowserReports();
    EXPECT_EQ(reports.size(), expectedReports) << BrowserReportText() << output;
    EXPECT_EQ(RunUnixShell("test -s " + ArtifactPath(screenshot)), 0);
    return reports;
}

} // namespace

TEST_F(RecordPages, ChromiumEditsAnAccountAndUploadsANoteAttachment) {
    if (!ChromiumAvailable())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    StartBrowserReports();
    AddRecord(L"Accounts", L"1", L"AccountName=Acme%20Ltd&AccountPhone=555-0100");
    AddRecord(L"Todos", L"1",
              L"TodoName=Send%20offer&TodoPriority=2&TodoRelatedToType=1&TodoRelatedToID=1");
    AddRecord(L"Contacts", L"1", L"ContactFirstName=Ada&ContactAccountID=1");
    server.PutFile(L"accountdriver.html", DriverPage(kAccountSteps));
    std::string output;
    EXPECT_EQ(
        RunChromium(server.Port(), "accountdriver.html", "web-account-page.png", 30000, &output), 0)
        << output;
    std::vector<std::wstring> reports = BrowserReports();
    ASSERT_EQ(reports.size(), 5u) << BrowserReportText() << output;
    EXPECT_EQ(reports[0], L"main:/main");
    EXPECT_EQ(reports[1], L"account:Corvane - Acme Ltd");
    EXPECT_EQ(reports[2], L"file:1 chromium note.txt");
    EXPECT_EQ(reports[3], L"after save:/main");
    EXPECT_EQ(reports[4], L"shown:chromium note.txt");

    EXPECT_EQ(Field(L"Accounts", L"1", "AccountDescription"), "Edited in Chromium");
    EXPECT_EQ(Field(L"Accounts", L"1", "AccountPhone"), "555-0100");
    EXPECT_EQ(Field(L"Notes", L"1", "NoteSubject"), "Browser note");
    EXPECT_EQ(Field(L"Notes", L"1", "NoteRelatedToID"), "1");
    std::wstring attachment = BusinessFolder(0) + L"\\Notes\\1\\chromium note.txt";
    EXPECT_EQ(Field(L"Notes", L"1", "NoteAttachment"),
              std::string(attachment.begin(), attachment.end()));
    EXPECT_EQ(ReadFileBytes(attachment), "uploaded by chromium");
    EXPECT_EQ(Field(L"Todos", L"1", "TodoName"), "Send offer");
    EXPECT_EQ(RunUnixShell("test -s " + ArtifactPath("web-account-page.png")), 0);
}

TEST_F(RecordPages, ChromiumShowsAToDoPage) {
    if (!ChromiumAvailable())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    StartBrowserReports();
    AddRecord(L"Accounts", L"1", L"AccountName=Acme%20Ltd");
    AddRecord(L"Todos", L"1",
              L"TodoName=Send%20offer&TodoStatus=Open&TodoPriority=2&TodoRelatedToType=1"
              L"&TodoRelatedToID=1&TodoDescription=Prices%20for%202025");
    server.PutFile(L"tododriver.html", DriverPage(kTodoSteps));
    std::string output;
    EXPECT_EQ(RunChromium(server.Port(), "tododriver.html", "web-todo-page.png", 20000, &output), 0)
        << output;
    std::vector<std::wstring> reports = BrowserReports();
    ASSERT_EQ(reports.size(), 1u) << BrowserReportText() << output;
    EXPECT_EQ(reports[0], L"todo:Corvane - Send offer 2");
    EXPECT_EQ(RunUnixShell("test -s " + ArtifactPath("web-todo-page.png")), 0);
}

TEST_F(RecordPages, ChromiumSavingOnlyThePhoneLeavesRowsOfSeveralLinesAlone) {
    if (!ChromiumAvailable())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    std::map<std::wstring, std::string> before = AddAccountWithRowsOfSeveralLines();
    std::vector<std::wstring> reports =
        DriveChromium(server, L"phonedriver.html", DriverPage(kPhoneOnlySteps),
                      "web-account-lines.png", "1200,800", 2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], L"note:\"first line\\nsecond line\"");
    EXPECT_EQ(reports[1], L"after save:/main");
    EXPECT_EQ(Field(L"Accounts", L"10", "AccountPhone"), "555-0199");
    ExpectAccountTenKeptItsLines();
    for (const auto& file : before)
        EXPECT_EQ(RecordFile(file.first.c_str(), L"1"), file.second)
            << testing::PrintToString(file.first);
}

TEST_F(RecordPages, ChromiumShowsTheAccountPageWithin1280Pixels) {
    if (!ChromiumAvailable())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    AddRecord(L"Accounts", L"1", L"AccountName=Acme%20Ltd&AccountPhone=555-0100");
    AddRecord(L"Notes", L"1",
              L"NoteSubject=Call&Note=Asked%20for%20prices%0D%0Aand%20terms"
              L"&NoteRelatedToType=1&NoteRelatedToID=1");
    AddRecord(L"Todos", L"1", L"TodoName=Offer&TodoRelatedToType=1&TodoRelatedToID=1");
    AddRecord(L"CalendarNotes", L"1",
              L"CalendarNoteName=Visit&CalendarNoteDescription=Yearly%20review"
              L"&CalendarNoteType=Meeting&CalendarNoteStatus=Planned&CalendarNoteAssignedTo=Ann"
              L"&CalendarNoteDuration=01%3A00&CalendarNoteDateTimeStart=2030-01-02%2003%3A04%3A00"
              L"&CalendarNoteReminder=15&CalendarNoteRelatedToType=1&CalendarNoteRelatedToID=1");
    AddRecord(L"Contacts", L"1", L"ContactFirstName=Ada&ContactAccountID=1");
    std::vector<std::wstring> reports = DriveChromium(
        server, L"widthdriver.html", DriverPage(kWidthSteps, "width:1366px;height:768px"),
        "web-account-1366x768.png", "1366,768", 3);
    ASSERT_EQ(reports.size(), 3u);
    int scrollWidth = 0, clientWidth = 0, cancel = 0, eventDelete = 0;
    ASSERT_EQ(swscanf(reports[0].c_str(), L"page:%d %d", &scrollWidth, &clientWidth), 2);
    ASSERT_EQ(swscanf(reports[1].c_str(), L"cancel:%d", &cancel), 1);
    ASSERT_EQ(swscanf(reports[2].c_str(), L"event delete:%d", &eventDelete), 1);
    EXPECT_LE(scrollWidth, clientWidth) << "the page scrolls sideways at 1,280 pixels";
    EXPECT_LE(cancel, clientWidth);
    EXPECT_LE(eventDelete, clientWidth);
}
