// The reachability service's client against a loopback stand-in on the maker's host: the
// public address, the port test's replies, and requests that get no answer.

#include "quarn/net/MakerWebServices.h"
#include "quarn/net/Reachability.h"
#include "tests/support/net/HttpTestServer.h"
#include "tests/support/net/RecordingJob.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ReachabilityTest : public ::testing::Test {
protected:
    ReachabilityTest() { PointAt(server.HostText()); }
    ~ReachabilityTest() override { SetMakerWebHosts(nullptr); }

    void PointAt(const std::string& host) {
        m_host.assign(host.begin(), host.end());
        m_hosts = {m_host.c_str(), m_host.c_str(), L"example.invalid"};
        SetMakerWebHosts(&m_hosts);
    }

    HttpTestServer server;
    RecordingJob job;

private:
    std::wstring m_host;
    MakerWebHosts m_hosts = {};
};

const char kOk[] = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";

} // namespace

TEST_F(ReachabilityTest, ThePortTestAnswersByTheReplyLine) {
    const struct {
        const char* reply; // null: the service answers 404
        int result;
        const wchar_t* address;
    } cases[] = {
        {"CONNECT 203.0.113.9\r\n", 0, L"203.0.113.9"},
        {"NOCONNECT 203.0.113.9\r\n", 2, L"203.0.113.9"},
        {"CONNECT 203.0.113.10", 0, L"203.0.113.10"}, // the address runs to the end
        {"Please try later\r\n", 2, L""},
        {nullptr, 2, L""},
    };
    for (const auto& c : cases) {
        if (c.reply)
            server.SetResponse("/cgi-bin/pingme.exe?port=2122", std::string(kOk) + c.reply);
        else
            server.SetResponse("/cgi-bin/pingme.exe?port=2122", "HTTP/1.0 404 Not Found\r\n\r\n");
        wchar_t address[260] = L"stale";
        EXPECT_EQ(QueryPortReachable(job, 2122, address, 260), c.result) << c.reply;
        EXPECT_STREQ(address, c.address) << c.reply;
    }
    EXPECT_EQ(server.RequestLines().back(), "GET /cgi-bin/pingme.exe?port=2122 HTTP/1.0");
}

TEST_F(ReachabilityTest, ThePublicAddressIsTheIpLine) {
    const struct {
        const char* reply;
        int result;
        const wchar_t* address;
    } cases[] = {
        {"IP 198.51.100.4\r\n", 0, L"198.51.100.4"},
        {"Hello\nIP 198.51.100.5\r\nmore", 0, L"198.51.100.5"},
        {"Hello\r\n", 2, L""},
    };
    for (const auto& c : cases) {
        server.SetResponse("/cgi-bin/pingme.exe", std::string(kOk) + c.reply);
        wchar_t address[260] = L"stale";
        EXPECT_EQ(QueryPublicAddress(job, address, 260), c.result) << c.reply;
        EXPECT_STREQ(address, c.address) << c.reply;
    }
    EXPECT_EQ(server.RequestLines().back(), "GET /cgi-bin/pingme.exe HTTP/1.0");
}

// A service that cannot be reached proves nothing: the port counts as not reachable.
TEST_F(ReachabilityTest, AServiceThatDoesNotAnswerIsAFailure) {
    PointAt("127.0.0.1:" + std::to_string(FreeLoopbackPort()));
    wchar_t address[260] = L"stale";
    EXPECT_EQ(QueryPortReachable(job, 2122, address, 260), 2);
    EXPECT_STREQ(address, L"");
    EXPECT_EQ(QueryPublicAddress(job, address, 260), 2);
    PointAt(server.HostText());
    job.Cancel();
    EXPECT_EQ(QueryPortReachable(job, 2122, address, 260), 1);
    EXPECT_EQ(QueryPublicAddress(job, address, 260), 1);
}

TEST(ReachabilityReply, TheValueIsCutAtTheLineEndAnd259Characters) {
    std::string longAddress(300, '7');
    wchar_t value[300];
    ASSERT_TRUE(FindReachabilityReplyValue(("x\nIP " + longAddress).c_str(), "IP ", value, 300));
    EXPECT_EQ(std::wstring(value), std::wstring(259, L'7'));
    ASSERT_TRUE(FindReachabilityReplyValue("x\nIP 1.2.3.4\r\nIP 5.6.7.8", "IP ", value, 8));
    EXPECT_STREQ(value, L"1.2.3.4");
    // Only a line's start counts.
    EXPECT_FALSE(FindReachabilityReplyValue("IP 1.2.3.4 at the very start", "IP ", value, 300));
    EXPECT_STREQ(value, L"");
}
