#include "tests/crm/web/BrowserDriver.h"

#include "quarn/web/WebPageRegistry.h"
#include "quarn/web/WebRequest.h"
#include "tests/support/UnixTool.h"

#include <cstdlib>
#include <mutex>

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

} // namespace

bool ChromiumAvailable() {
    return HasUnixProgram("chromium");
}

void StartBrowserReports() {
    static bool registered = false;
    if (!registered)
        RegisterWebPage(L"e2eresult", HandleReport);
    registered = true;
    std::lock_guard<std::mutex> lock(g_reportsLock);
    g_reports.clear();
}

std::vector<std::wstring> BrowserReports() {
    std::lock_guard<std::mutex> lock(g_reportsLock);
    return g_reports;
}

std::string BrowserReportText() {
    std::string all;
    for (const std::wstring& r : BrowserReports())
        all += std::string(r.begin(), r.end()) + "\n";
    return all;
}

std::string ArtifactPath(const std::string& name) {
    const char* artifacts = getenv("CORVANE_ARTIFACTS");
    return std::string(artifacts ? artifacts : "/tmp") + "/" + name;
}

int RunChromium(int port, const std::string& driverPage, const std::string& screenshotName,
                int budgetMs, std::string* output, const std::string& windowSize) {
    std::string profile = "/tmp/corvane-chromium-" + std::to_string(GetCurrentProcessId()) + "-" +
                          std::to_string(GetTickCount());
    std::string command =
        "chromium --headless --disable-gpu --no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync --user-data-dir=" +
        profile + " $(test \"$(id -u)\" = 0 && echo --no-sandbox)" +
        " --window-size=" + windowSize + " --virtual-time-budget=" + std::to_string(budgetMs) +
        " --screenshot=" + ArtifactPath(screenshotName) +
        " http://127.0.0.1:" + std::to_string(port) + "/" + driverPage + "; rm -rf " + profile;
    return RunUnixShell("(" + command + ")", output);
}
