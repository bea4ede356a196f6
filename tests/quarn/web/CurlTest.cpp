// The web server as a real client on the Linux side sees it: curl over loopback.

#include "tests/support/web/RawHttpClient.h"
#include "tests/support/web/TestWebServer.h"
#include "tests/support/UnixTool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Curl : public ::testing::Test {
protected:
    void SetUp() override {
        server.PutFile(L"s.css", "body{color:red}");
        server.PutFile(L"four.txt", "abcd");
        base = "http://127.0.0.1:" + std::to_string(server.Port());
    }

    std::string Run(const std::string& arguments) {
        std::string out;
        int code = RunUnixShell("curl -sS --max-time 20 " + arguments, &out);
        EXPECT_EQ(code, 0) << arguments << "\n" << out;
        return out;
    }

    RunningWebServer server;
    std::string base;
};

} // namespace

TEST_F(Curl, StaticFilesOverOneKeptConnection) {
    std::string out = Run("-o /dev/null -o /dev/null -w '%{http_code} %{num_connects};' " + base +
                          "/s.css " + base + "/four.txt");
    EXPECT_EQ(out, "200 1;200 0;");
    EXPECT_EQ(Run(base + "/s.css"), "body{color:red}");
}

TEST_F(Curl, HeadIsNotImplemented) {
    std::string out = Run("-I -o /dev/null -w '%{http_code}' " + base + "/s.css");
    EXPECT_EQ(out, "501");
}

TEST_F(Curl, TraversalIs404) {
    EXPECT_EQ(Run("--path-as-is -o /dev/null -w '%{http_code}' " + base + "/../x"), "404");
}

TEST_F(Curl, EntityTagRoundTripAndRanges) {
    std::string head = Run("-D - -o /dev/null " + base + "/s.css");
    size_t at = head.find("ETag: ");
    ASSERT_NE(at, std::string::npos) << head;
    std::string tag = head.substr(at + 6, head.find('\r', at) - at - 6);
    EXPECT_EQ(
        Run("-o /dev/null -w '%{http_code}' -H 'If-None-Match: " + tag + "' " + base + "/s.css"),
        "304");
    EXPECT_EQ(Run("-r 0-0 -w ' %{http_code}' " + base + "/four.txt"), "a 206");
    EXPECT_EQ(Run("-r 5-3 -o /dev/null -w '%{http_code}' " + base + "/four.txt"), "416");
}
