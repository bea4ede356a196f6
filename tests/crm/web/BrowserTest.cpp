// A real browser against the web pages: Debian's headless Chromium logs on through the logon
// form, lists the accounts, sorts them by a click on the column header and logs off; a driver
// page in the web folder runs the steps in a frame and reports each to a page of the test. The
// list page is saved as a screenshot.

#include "tests/crm/web/WebPagesFixture.h"

#include "quarn/web/WebPageRegistry.h"
#include "quarn/web/WebRequest.h"
#include "tests/support/UnixTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

std::mutex g_reportsLock;
std::vector<std::wstring> g_reports;

void HandleReport(WebRequest& request) {
    {
        std::lock_guard<std::mutex> lock(g_reportsLock);
        g_reports.push_back(request.parameters.Get(L"r", L""));
    }
    request.SendConstant("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
}

const char kDriverPage[] = R"(<html><body style="margin:0">
<iframe id=f src="logon" style="width:1180px;height:760px;border:0"></iframe>
<script>
var f = document.getElementById('f');
var step = 0;
function report(text) { var x = new XMLHttpRequest(); x.open('GET', 'e2eresult?r=' + encodeURIComponent(text), false); x.send(null); }
function names(d) {
  var out = [];
  var rows = d.querySelectorAll('table.hltbl tbody tr');
  for (var i = 0; i < rows.length; i++) out.push(rows[i].cells[0].textContent);
  return out.join(',');
}
f.onload = function() {
  var d = f.contentDocument;
  step++;
  if (step == 1) {
    report('logon:' + (d.title));
    d.getElementById('101').value = 'ann@example.com';
    d.getElementById('102').value = 'secret1';
    d.getElementsByName('submit')[0].click();
  } else if (step == 2) {
    report('at:' + d.location.pathname + ' ' + d.title);
    report('listed:' + names(d));
    d.querySelector('th[data-sort]').click();
    report('sorted:' + names(d));
    var x = new XMLHttpRequest();
    x.open('GET', 'logoff', false);
    x.send(null);
    report('logoff:' + (x.responseText.indexOf('successfully logged out') >= 0));
    var y = new XMLHttpRequest();
    y.open('GET', 'main', false);
    y.send(null);
    report('after:' + (y.responseText.indexOf('Remember me on this computer') >= 0));
  }
};
</script></body></html>)";

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

} // namespace

TEST_F(WebPages, ChromiumLogsOnListsSortsAndLogsOff) {
    if (!HasUnixProgram("chromium"))
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    RegisterWebPage(L"e2eresult", HandleReport);
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    AddRecord(L"Accounts", L"1", L"AccountName=Beta%20Bakery&AccountDescription=Bread");
    AddRecord(L"Accounts", L"2", L"AccountName=Alpha%20Mills&AccountDescription=Flour");
    AddRecord(L"Accounts", L"3", L"AccountName=Gamma%20Foods&AccountDescription=Cheese");
    server.PutFile(L"browsertest.html", kDriverPage);

    const char* artifacts = getenv("CORVANE_ARTIFACTS");
    std::string shot = std::string(artifacts ? artifacts : "/tmp") + "/web-list-page.png";
    std::string profile = "/tmp/corvane-chromium-" + std::to_string(GetCurrentProcessId());
    std::string command =
        "chromium --headless --disable-gpu --no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync --user-data-dir=" +
        profile + " $(test \"$(id -u)\" = 0 && echo --no-sandbox)" +
        " --window-size=1200,800 --virtual-time-budget=20000 --screenshot=" + shot +
        " http://127.0.0.1:" + std::to_string(server.Port()) + "/browsertest.html; rm -rf " +
        profile;
    std::string output;
    EXPECT_EQ(RunUnixShell("(" + command + ")", &output), 0) << output;

    std::vector<std::wstring> reports;
    {
        std::lock_guard<std::mutex> lock(g_reportsLock);
        reports = g_reports;
    }
    std::string all;
    for (const std::wstring& r : reports)
        all += Narrow(r) + "\n";
    ASSERT_EQ(reports.size(), 6u) << all << output;
    EXPECT_EQ(reports[0], L"logon:Corvane - Login");
    EXPECT_EQ(reports[1], L"at:/main Corvane");
    EXPECT_EQ(reports[2], L"listed:Alpha Mills,Beta Bakery,Gamma Foods");
    // The name column is sorted ascending already, so the first click reverses it.
    EXPECT_EQ(reports[3], L"sorted:Gamma Foods,Beta Bakery,Alpha Mills");
    EXPECT_EQ(reports[4], L"logoff:true");
    // After logoff the list page sends the browser back to the logon form.
    EXPECT_EQ(reports[5], L"after:true");
    EXPECT_EQ(RunUnixShell("test -s " + shot), 0) << "the screenshot " << shot;
}
