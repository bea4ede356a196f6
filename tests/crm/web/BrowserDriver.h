#pragma once
// Debian's headless Chromium against the test web server: a driver page in the web folder
// runs its steps in a frame and reports each to the page "e2eresult" of the test; the window
// is saved as a screenshot into CORVANE_ARTIFACTS when the run ends.

#include <string>
#include <vector>

class RunningWebServer;

// True when chromium is installed on the Linux side.
bool ChromiumAvailable();
// Registers "e2eresult" (once per process) and forgets earlier reports.
void StartBrowserReports();
std::vector<std::wstring> BrowserReports();
// All reports, one a line, for failure messages.
std::string BrowserReportText();
// Opens the driver page in a new headless profile with a window of that size ("width,height")
// for up to budgetMs of virtual time, then saves the screenshot under the name; answers the
// exit code and sets *output.
int RunChromium(int port, const std::string& driverPage, const std::string& screenshotName,
                int budgetMs, std::string* output, const std::string& windowSize = "1200,800");
// The path of an artifact.
std::string ArtifactPath(const std::string& name);
