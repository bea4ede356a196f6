// A real browser against the web pages: Debian's headless Chromium logs on through the logon
// form, lists the accounts, sorts them by a click on the column header and logs off; a driver
// page in the web folder runs the steps in a frame and reports each to a page of the test. The
// list page is saved as a screenshot.

#include "tests/crm/web/BrowserDriver.h"
#include "tests/crm/web/WebPagesFixture.h"
#include "tests/support/UnixTool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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

} // namespace

TEST_F(WebPages, ChromiumLogsOnListsSortsAndLogsOff) {
    if (!ChromiumAvailable())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    StartBrowserReports();
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    AddRecord(L"Accounts", L"1", L"AccountName=Beta%20Bakery&AccountDescription=Bread");
    AddRecord(L"Accounts", L"2", L"AccountName=Alpha%20Mills&AccountDescription=Flour");
    AddRecord(L"Accounts", L"3", L"AccountName=Gamma%20Foods&AccountDescription=Cheese");
    server.PutFile(L"browsertest.html", kDriverPage);

    std::string output;
    int code = RunChromium(server.Port(), "browsertest.html", "web-list-page.png", 20000, &output);
    EXPECT_EQ(code, 0) << output;

    std::vector<std::wstring> reports = BrowserReports();
    std::string all = BrowserReportText();
    ASSERT_EQ(reports.size(), 6u) << all << output;
    EXPECT_EQ(reports[0], L"logon:Corvane - Login");
    EXPECT_EQ(reports[1], L"at:/main Corvane");
    EXPECT_EQ(reports[2], L"listed:Alpha Mills,Beta Bakery,Gamma Foods");
    // The name column is sorted ascending already, so the first click reverses it.
    EXPECT_EQ(reports[3], L"sorted:Gamma Foods,Beta Bakery,Alpha Mills");
    EXPECT_EQ(reports[4], L"logoff:true");
    // After logoff the list page sends the browser back to the logon form.
    EXPECT_EQ(reports[5], L"after:true");
    EXPECT_EQ(RunUnixShell("test -s " + ArtifactPath("web-list-page.png")), 0)
        << "the screenshot " << ArtifactPath("web-list-page.png");
}
