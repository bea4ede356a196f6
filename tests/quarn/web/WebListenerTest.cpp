// The listener's port, its retries while the port is taken, and the web server's start,
// restart and stop with their log lines.

#include "tests/support/web/RawHttpClient.h" // winsock2.h before windows.h
#include "tests/support/web/TestWebServer.h"
#include "quarn/files/DataRoot.h"
#include "quarn/settings/Settings.h"
#include "quarn/web/LWebServerInterface.h"
#include "quarn/web/WebServerPort.h"
#include "tests/support/LogCollector.h"
#include "tests/support/RegistrySandbox.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/web/RecordingFirewall.h"
#include "tests/support/web/RecordingWebServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

bool Accepts(int port) {
    RawHttpClient client;
    return client.Connect(port);
}

// A socket that holds the port the way another program would.
SOCKET HoldPort(int port) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(s, 5), 0);
    return s;
}

} // namespace

TEST(WebServerPort, DefaultUnderWineIs2122AndOnlyTheLow16BitsCount) {
    RegistrySandbox sandbox;
    ASSERT_TRUE(sandbox.IsActive());
    EXPECT_EQ(GetWebServerPort(), 2122);
    WriteSettingInt(L"WebServer", L"Port", 8080);
    EXPECT_EQ(GetWebServerPort(), 8080);
    WriteSettingInt(L"WebServer", L"Port", 65536 + 81);
    EXPECT_EQ(GetWebServerPort(), 81);
    WriteSettingInt(L"WebServer", L"Port", 0);
    EXPECT_EQ(GetWebServerPort(), 2122);
}

TEST(WebListener, HeldPortLogsBothErrorsAtEachRetryAndListensOnceFree) {
    LogCollector log;
    WebServerOptions options;
    options.retryDelayMs = 300;
    RunningWebServer server(options, false);
    SOCKET holder = HoldPort(server.Port());
    server.Server().Start();
    std::wstring portLine =
        L"Some other program may be using port " + std::to_wstring(server.Port()) + L".";
    EXPECT_TRUE(WaitUntil(5000, [&] {
        return log.Count(L"Webserver cannot bind to TCP/IP port.") >= 3 && log.Count(portLine) >= 3;
    }));
    EXPECT_TRUE(server.Server().BindFailed());
    EXPECT_TRUE(server.Server().IsListenerRunning());
    closesocket(holder);
    EXPECT_TRUE(WaitUntil(3000, [&] { return Accepts(server.Port()); }));
    EXPECT_FALSE(server.Server().BindFailed());
    EXPECT_EQ(log.Count(L"Starting web server (Non-secure)"), 1);
}

TEST(WebListener, StartRestartAndStopLogWhatTheyDo) {
    LogCollector log;
    RunningWebServer server(WebServerOptions(), false);
    TestWebServer& web = server.Server();
    web.enabled = false;
    web.Restart();
    web.Stop();
    EXPECT_TRUE(log.Lines().empty()); // off and stopped: nothing to say

    web.enabled = true;
    web.Restart();
    EXPECT_TRUE(WaitUntil(3000, [&] { return Accepts(server.Port()); }));
    web.Restart();
    EXPECT_TRUE(WaitUntil(3000, [&] { return Accepts(server.Port()); }));
    web.enabled = false;
    web.Restart();
    EXPECT_FALSE(web.IsListenerRunning());
    web.enabled = true;
    web.Start();
    web.Stop();
    std::vector<std::wstring> expected = {
        L"Starting web server (Non-secure)", L"Restarting web server (Non-secure)",
        L"Stopping web server (Non-secure)", L"Starting web server (Non-secure)",
        L"Stopping web server (Non-secure)"};
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_FALSE(Accepts(server.Port()));
}

TEST(WebListener, StopEndsOpenConnectionsPromptly) {
    RunningWebServer server;
    RawHttpClient idle;
    ASSERT_TRUE(idle.Connect(server.Port()));
    ASSERT_TRUE(WaitUntil(2000, [&] { return server.Server().ConnectionCount() == 1; }));
    ULONGLONG started = GetTickCount64();
    server.Server().Stop();
    EXPECT_LT(GetTickCount64() - started, 2000u);
    EXPECT_EQ(server.Server().ConnectionCount(), 0u);
    EXPECT_TRUE(idle.WaitClosed(2000));
}

namespace {

int g_notices = 0;
std::wstring g_noticeTitle;

void CountNotice(HWND, const wchar_t*, const wchar_t* title) {
    ++g_notices;
    g_noticeTitle = title;
}

} // namespace

TEST(WebServerPort, APortChangeShowsTheFirewallNoticeOnce) {
    RegistrySandbox sandbox;
    RecordingFirewall firewall;
    SetWebServerNoticeHook(CountNotice);
    PrepareWebServerPort(nullptr);
    PrepareWebServerPort(nullptr);
    EXPECT_EQ(g_notices, 1);
    EXPECT_EQ(g_noticeTitle, L"WebServer Starting");
    EXPECT_EQ(ReadSettingInt(L"WebServer", L"PreviousServerPort", 0), 2122);
    // The desktop is not the service: the elevated command opens the port.
    EXPECT_EQ(firewall.elevated, std::vector<int>{2122});
    EXPECT_TRUE(firewall.direct.empty());
    EXPECT_EQ(firewall.lastName, L"Corvane Customer Database Web Server");
    WriteSettingInt(L"WebServer", L"Port", 3122);
    PrepareWebServerPort(nullptr);
    EXPECT_EQ(g_notices, 2);
    SetWebServerNoticeHook(nullptr);
}

// A port is stored as opened only once the firewall opened it: otherwise a start without the
// firewall (or with a refused rule) would keep the port from ever being opened later.
TEST(WebServerPort, OnlyAnOpenedPortIsStoredAndAFailedOneIsTriedAgain) {
    RegistrySandbox sandbox;
    g_notices = 0;
    SetWebServerNoticeHook(CountNotice);
    RecordingFirewall firewall;
    const struct {
        const char* name;
        LFirewallPorts* attached;
        bool answer;
        int stored;
    } steps[] = {
        {"no firewall attached", nullptr, true, 0},
        {"rule refused", &firewall, false, 0},
        {"rule made", &firewall, true, 2122},
    };
    int notices = 0;
    for (const auto& step : steps) {
        SetFirewallPorts(step.attached);
        firewall.answer = step.answer;
        PrepareWebServerPort(nullptr);
        EXPECT_EQ(g_notices, ++notices) << step.name;
        EXPECT_EQ(ReadSettingInt(L"WebServer", L"PreviousServerPort", 0), step.stored)
            << step.name;
    }
    EXPECT_EQ(firewall.elevated, (std::vector<int>{2122, 2122}));
    PrepareWebServerPort(nullptr);
    EXPECT_EQ(g_notices, notices);
    SetWebServerNoticeHook(nullptr);
    SetFirewallPorts(nullptr);
}

TEST(WebServerCommand, Command1StopsAndStartsWhenEnabledOtherCodesDoNothing) {
    RegistrySandbox sandbox;
    TestFolder folder;
    SetDataRootFolder(folder.Path());
    LogCollector log;
    RecordingWebServer server;
    WebServerCommand(2, server);
    WebServerCommand(0x1000005, server);
    EXPECT_EQ(server.Calls(), "");
    WebServerCommand(1, server);
    EXPECT_EQ(server.Calls(), "stop;");
    WriteSettingBool(L"WebServer", L"Enabled", true);
    WebServerCommand(1, server);
    EXPECT_EQ(server.Calls(), "stop;stop;start;");
    EXPECT_EQ(log.Count(L"Restarting web server"), 1);
    SetDataRootFolder(nullptr);
}
