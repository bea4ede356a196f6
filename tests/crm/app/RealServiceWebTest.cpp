// Web access of a real installation: the build's Corvane.exe as the service "CorvaneService"
// in a new Wine prefix, installed and started as a user's machine has it (tests/crm/app/
// scripts/fresh_service.sh), with nothing of the web folder copied by the test. A browser
// logs on through the logon form, and the help links lead to the maker's help pages.

#include "quarn/base/LString.h"
#include "quarn/system/HelpAddresses.h"
#include "tests/support/AsciiText.h"
#include "tests/support/UnixTool.h"
#include "tests/support/net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <windows.h>

namespace {

std::string ScriptPath(const char* name) {
    const char* source = getenv("CORVANE_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/crm/app/scripts/" + name;
}

std::string ArtifactPath(const std::string& name) {
    const char* artifacts = getenv("CORVANE_ARTIFACTS");
    return std::string(artifacts ? artifacts : "/tmp") + "/" + name;
}

// The value of the line "key: value" of a tool's output.
std::string Field(const std::string& output, const std::string& key) {
    size_t at = output.find(key + ": ");
    if (at == std::string::npos)
        return "<missing>";
    size_t start = at + key.size() + 2;
    return output.substr(start, output.find('\n', start) - start);
}

class FreshService : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasUnixProgram("chromium") || !HasUnixProgram("curl"))
            GTEST_SKIP() << "chromium or curl is missing: run scripts/setup";
        m_port = FreeLoopbackPort();
        m_prefix = "/tmp/corvane-fresh-" + std::to_string(GetCurrentProcessId()) + "-" +
                   std::to_string(GetTickCount());
        std::string output;
        int code = RunUnixShell("bash " + ShellQuote(ScriptPath("fresh_service.sh")) + " start " +
                                    ShellQuote(m_prefix) + " " + std::to_string(m_port) +
                                    " ann@example.com secret1 'Fresh Bakery'",
                                &output);
        m_started = true;
        ASSERT_EQ(code, 0) << output;
    }
    void TearDown() override {
        if (m_started)
            RunUnixShell("bash " + ShellQuote(ScriptPath("fresh_service.sh")) + " stop " +
                         ShellQuote(m_prefix));
    }
    std::string Address(const char* path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    int m_port = 0;
    std::string m_prefix;
    bool m_started = false;
};

} // namespace

TEST_F(FreshService, ABrowserLogsOnThroughTheFormAndReachesTheAccountList) {
    std::string output;
    int code = RunUnixShell("python3 " + ShellQuote(ScriptPath("browser_logon.py")) + " " +
                                Address("/") + " ann@example.com secret1 " +
                                ShellQuote(ArtifactPath("web-fresh-service-list.png")),
                            &output);
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(Field(output, "logon-title"), "Corvane - Login") << output;
    // The page's style sheet and the script its submit handler calls came from the service's
    // own web folder.
    EXPECT_NE(Field(output, "logon-style"), "-1") << output;
    EXPECT_NE(Field(output, "logon-style"), "0") << output;
    EXPECT_EQ(Field(output, "logon-script"), "function") << output;
    EXPECT_EQ(Field(output, "after-path"), "/main") << output;
    EXPECT_EQ(Field(output, "after-title"), "Corvane") << output;
    EXPECT_EQ(Field(output, "listed"), "Fresh Bakery") << output;
}

TEST_F(FreshService, HelpPagesRedirectToTheMakersHelpAddress) {
    std::string headers;
    ASSERT_EQ(RunUnixShell("curl -s -o /dev/null -D - --max-time 20 " + Address("/help/login.html"),
                           &headers),
              0)
        << headers;
    EXPECT_EQ(headers.rfind("HTTP/1.1 302", 0), 0u) << headers;
    LString expected;
    BuildHelpPageUrl(L"login", false, expected);
    std::string location = Field(headers, "Location");
    if (!location.empty() && location.back() == '\r')
        location.pop_back();
    // The service's query counts its own settings; the page address before it is fixed.
    std::string want = Narrow(expected.Text());
    EXPECT_EQ(location.substr(0, location.find('?')), want.substr(0, want.find('?'))) << headers;
    EXPECT_NE(location.find("?software=Corvane&appname=Corvane%20Customer%20Database"),
              std::string::npos)
        << headers;
}
