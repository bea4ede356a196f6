// The engine's side of the pipe: queries and their replies, dropped clients, payload sizes,
// broadcasts of notifications and log lines, and the shut-down.

#include "PipeTestSupport.h"

#include "quarn/files/DataRoot.h"
#include "quarn/log/LLog.h"
#include "quarn/service/LServiceEngineProxy.h"
#include "quarn/service/NotifyEngineEvent.h"
#include "quarn/settings/Settings.h"
#include "tests/support/RegistrySandbox.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ServiceEngineTest : public ::testing::Test {
protected:
    ServiceEngineTest() : name(UniquePipeName()), engine(name) { SetDataRootFolder(folder.Path()); }
    ~ServiceEngineTest() override { SetDataRootFolder(nullptr); }

    RawPipeClient& Client() {
        clients.emplace_back(new RawPipeClient);
        EXPECT_TRUE(clients.back()->Connect(name));
        return *clients.back();
    }

    // The engine reads WebServer\Enabled; the real service's test sets it in the prefix.
    RegistrySandbox registry;
    TestFolder folder;
    std::wstring name;
    RunningEngine engine;
    std::vector<std::unique_ptr<RawPipeClient>> clients;
};

bool SameHeader(const PipeMessageHeader& a, const PipeMessageHeader& b) {
    return memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST_F(ServiceEngineTest, StatusQueryIsAnsweredWithItsSequence) {
    RawPipeClient& c = Client();
    ASSERT_TRUE(c.Send({0x1234, 2, 0x100000f, 0, 7}));
    PipeMessageHeader reply;
    std::string data;
    ASSERT_TRUE(c.ReceiveSkippingLogLines(&reply, &data));
    EXPECT_TRUE(SameHeader(reply, {0x1234, 18, 1, 0, 7}));
    ASSERT_TRUE(c.Send({0x1234, 2, 0x1000010, 0, 8}));
    ASSERT_TRUE(c.ReceiveSkippingLogLines(&reply, &data));
    EXPECT_TRUE(SameHeader(reply, {0x1234, 18, 0, 0, 8}));
}

TEST_F(ServiceEngineTest, DataQueryGivesTheVersionText) {
    RawPipeClient& c = Client();
    ASSERT_TRUE(c.Send({0x1234, 3, 0x1000010, 0, 21}));
    PipeMessageHeader reply;
    std::string data;
    ASSERT_TRUE(c.ReceiveSkippingLogLines(&reply, &data));
    EXPECT_TRUE(SameHeader(reply, {0x1234, 18, 1, 7, 21}));
    EXPECT_EQ(data, std::string("3.01EN\0", 7));
    ASSERT_TRUE(c.Send({0x1234, 3, 0x100000f, 0, 22}));
    ASSERT_TRUE(c.ReceiveSkippingLogLines(&reply, &data));
    EXPECT_TRUE(SameHeader(reply, {0x1234, 18, 0, 0, 22}));
}

TEST_F(ServiceEngineTest, WrongMagicDropsOnlyThatClient) {
    RawPipeClient& bad = Client();
    RawPipeClient& good = Client();
    ASSERT_EQ(engine.WaitForClients(2, 3000), 2u);
    ASSERT_TRUE(bad.Send({0x4321, 2, 0x100000f, 0, 1}));
    EXPECT_TRUE(bad.WaitDropped(3000));
    EXPECT_EQ(engine.WaitForClients(1, 3000), 1u);
    ASSERT_TRUE(good.Send({0x1234, 2, 0x100000f, 0, 2}));
    PipeMessageHeader reply;
    std::string data;
    ASSERT_TRUE(good.ReceiveSkippingLogLines(&reply, &data));
    EXPECT_TRUE(SameHeader(reply, {0x1234, 18, 1, 0, 2}));
}

TEST_F(ServiceEngineTest, RequestPayloadsAreReadWholeAndOversizedOnesDropTheClient) {
    RawPipeClient& c = Client();
    for (uint32_t size : {8192u, 8193u, 65536u}) {
        ASSERT_TRUE(c.Send({0x1234, 2, 0x100000f, size, size}, std::string(size, 'p')));
        PipeMessageHeader reply;
        std::string data;
        ASSERT_TRUE(c.ReceiveSkippingLogLines(&reply, &data)) << size;
        EXPECT_TRUE(SameHeader(reply, {0x1234, 18, 1, 0, size})) << size;
    }
    // Nobody allocates what a peer asks for: above 64 KiB the client goes.
    RawPipeClient& greedy = Client();
    ASSERT_TRUE(greedy.Send({0x1234, 2, 0x100000f, 65537, 1}));
    EXPECT_TRUE(greedy.WaitDropped(3000));
}

TEST_F(ServiceEngineTest, NoPayloadBitMakesACommandWithoutPayload) {
    RawPipeClient& c = Client();
    // The length says 100 but nothing follows; the next header must still be read as one.
    ASSERT_TRUE(c.Send({0x1234, 0x8001, 1, 100, 1}));
    ASSERT_TRUE(c.Send({0x1234, 2, 0x100000f, 0, 2}));
    PipeMessageHeader reply;
    std::string data;
    ASSERT_TRUE(c.ReceiveSkippingLogLines(&reply, &data));
    EXPECT_TRUE(SameHeader(reply, {0x1234, 18, 1, 0, 2}));
    EXPECT_EQ(engine.Web().Calls().substr(0, 5), "stop;");
    // Other command codes do nothing.
    ASSERT_TRUE(c.Send({0x1234, 1, 7, 0, 3}));
    ASSERT_TRUE(c.Send({0x1234, 2, 0, 0, 4}));
    ASSERT_TRUE(c.ReceiveSkippingLogLines(&reply, &data));
    EXPECT_EQ(reply.sequence, 4u);
    EXPECT_EQ(engine.Web().Calls().find("stop;", 1), std::string::npos);
}

TEST_F(ServiceEngineTest, NotificationsReachEveryClientWhole) {
    RawPipeClient& a = Client();
    RawPipeClient& b = Client();
    ASSERT_EQ(engine.WaitForClients(2, 3000), 2u);
    for (uint32_t size : {0u, 8192u, 8193u}) {
        std::string payload(size, '\0');
        for (uint32_t i = 0; i < size; ++i)
            payload[i] = static_cast<char>(i * 7);
        engine.Engine().BroadcastNotification(0x1000005, size ? payload.data() : nullptr, size);
        for (RawPipeClient* c : {&a, &b}) {
            PipeMessageHeader header;
            std::string data;
            ASSERT_TRUE(c->ReceiveSkippingLogLines(&header, &data)) << size;
            EXPECT_TRUE(SameHeader(header, {0x1234, 17, 0x1000005, size, size})) << size;
            EXPECT_EQ(data, payload) << size;
        }
    }
}

TEST_F(ServiceEngineTest, LogLinesGoToEveryClientAsTimeAndText) {
    RawPipeClient& a = Client();
    RawPipeClient& b = Client();
    ASSERT_EQ(engine.WaitForClients(2, 3000), 2u);
    WriteLogLine(L"Hello \x00FC", kLogError);
    for (RawPipeClient* c : {&a, &b}) {
        PipeMessageHeader header;
        std::string data;
        ASSERT_TRUE(c->Receive(&header, &data));
        EXPECT_EQ(header.type, kPipeLogLine);
        EXPECT_EQ(header.code, 1u);
        EXPECT_EQ(header.sequence, 9u); // "HH:MM:SS" and its zero
        ASSERT_EQ(data.size(), 9u + 9u);
        EXPECT_EQ(data[2], ':');
        EXPECT_EQ(data[8], '\0');
        EXPECT_EQ(data.substr(9), std::string("Hello \xC3\xBC\0", 9));
    }
}

TEST_F(ServiceEngineTest, LogLinesAndRepliesNeverInterleaveWhileClientsComeAndGo) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> loggers;
    for (int t = 0; t < 4; ++t)
        loggers.emplace_back([&stop, t] {
            for (int i = 0; !stop && i < 400; ++i)
                LogPrintf(L"logger %d line %d with some padding to make it longer", t, i);
        });
    std::thread churn([&] {
        while (!stop) {
            RawPipeClient passer;
            if (passer.Connect(name))
                Sleep(5);
        }
    });
    std::vector<std::thread> askers;
    std::atomic<int> answered{0}, broken{0};
    for (int k = 0; k < 3; ++k)
        askers.emplace_back([&, k] {
            RawPipeClient c;
            if (!c.Connect(name)) {
                ++broken;
                return;
            }
            for (uint32_t seq = 1; seq <= 100; ++seq) {
                c.Send({0x1234, 3, 0x1000010, 0, seq + 1000u * k});
                PipeMessageHeader header;
                std::string data;
                for (;;) {
                    if (!c.Receive(&header, &data) || header.magic != 0x1234) {
                        ++broken;
                        return;
                    }
                    if (header.type == kPipeLogLine) {
                        // Each log line arrives whole: time, zero, text, zero.
                        if (data.size() < 10 || data[8] != 0 || data.back() != 0)
                            ++broken;
                        continue;
                    }
                    break;
                }
                if (header.type == kPipeReply && header.sequence == seq + 1000u * k &&
                    data == std::string("3.01EN\0", 7))
                    ++answered;
                else
                    ++broken;
            }
        });
    for (std::thread& t : askers)
        t.join();
    stop = true;
    for (std::thread& t : loggers)
        t.join();
    churn.join();
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(answered, 300);
}

TEST_F(ServiceEngineTest, CommandsFromTheWebGoToTheServiceThread) {
    EXPECT_EQ(NotifyEngineEvent(1), 1);
    ASSERT_TRUE(WaitUntil(3000, [&] { return engine.Web().Calls() == "stop;"; }));
    EXPECT_EQ(engine.Web().lastThread.load(), engine.ServiceThreadId());
}

// A changed web setting comes from a desktop's pipe command; a routing problem from the
// service's own routing thread. Both go on to every desktop; other codes reach nobody.
TEST_F(ServiceEngineTest, WebSettingAndRoutingEventsReachEveryDesktopFromEitherSide) {
    RawPipeClient& a = Client();
    RawPipeClient& b = Client();
    ASSERT_EQ(engine.WaitForClients(2, 3000), 2u);
    const struct {
        uint32_t code;
        bool fromDesktop;
    } cases[] = {
        {kEngineEventWebSettingsChanged, true},
        {kEngineEventWebSettingsChanged, false},
        {kEngineEventRoutingProblem, true},
        {kEngineEventRoutingProblem, false},
    };
    uint32_t sequence = 0;
    for (const auto& c : cases) {
        if (c.fromDesktop)
            ASSERT_TRUE(a.Send({0x1234, 1, c.code, 0, ++sequence}));
        else
            ASSERT_TRUE(engine.Engine().QueueCommand(c.code));
        for (RawPipeClient* client : {&a, &b}) {
            PipeMessageHeader header;
            std::string data;
            ASSERT_TRUE(client->ReceiveSkippingLogLines(&header, &data)) << c.code;
            EXPECT_TRUE(SameHeader(header, {0x1234, 17, c.code, 0, 0})) << c.code;
        }
    }
    EXPECT_EQ(engine.Web().Calls(), "");
    // Any other code is no notification: the next message is the status reply.
    ASSERT_TRUE(a.Send({0x1234, 1, 0x1000006, 0, ++sequence}));
    ASSERT_TRUE(a.Send({0x1234, 2, 0x100000f, 0, ++sequence}));
    PipeMessageHeader reply;
    std::string data;
    ASSERT_TRUE(a.ReceiveSkippingLogLines(&reply, &data));
    EXPECT_TRUE(SameHeader(reply, {0x1234, 18, 1, 0, sequence}));
}

namespace {

class OfflineProxy : public LServiceEngineProxy {
public:
    explicit OfflineProxy(const std::wstring& name) : LServiceEngineProxy(name.c_str()) {}

protected:
    bool StartService() override { return false; }
};

// The desktop's side: it answers a changed web setting with the restart command, as the main
// window does once it has opened the port, and records every code that reaches it.
class RestartingDesktop : public LServiceEngineHandler {
public:
    explicit RestartingDesktop(LServiceEngineProxy& proxy) : m_proxy(proxy) {}
    void OnEngineMessage(uint32_t code, const void*, size_t) override {
        codes.push_back(code);
        if (code == kEngineEventWebSettingsChanged)
            m_proxy.SendCommand(kEngineCommandRestartWebServer);
    }
    std::vector<uint32_t> codes;

private:
    LServiceEngineProxy& m_proxy;
};

} // namespace

// Switching web access on with a desktop connected raises the changed-settings event through
// the pipe (NotifyEngineEvent, as the switch does); the service passes it back, and the
// desktop's restart starts the web server. A routing problem found in the service reaches the
// desktop's handler.
TEST_F(ServiceEngineTest, AChangedWebSettingFromAConnectedDesktopStartsTheWebServer) {
    WriteSettingBool(L"WebServer", L"Enabled", true);
    OfflineProxy proxy(name);
    RestartingDesktop desktop(proxy);
    proxy.SetHandler(&desktop);
    proxy.EnsureServiceRunning();
    ASSERT_TRUE(proxy.IsConnected());
    ASSERT_EQ(engine.WaitForClients(1, 3000), 1u);
    EXPECT_EQ(NotifyEngineEvent(kEngineEventWebSettingsChanged), 1);
    ASSERT_TRUE(PumpUntil(5000, [&] { return engine.Web().Calls() == "stop;start;"; }))
        << engine.Web().Calls();
    EXPECT_EQ(engine.Web().lastThread.load(), engine.ServiceThreadId());
    ASSERT_TRUE(engine.Engine().QueueCommand(kEngineEventRoutingProblem));
    ASSERT_TRUE(PumpUntil(5000, [&] { return desktop.codes.size() == 2; }));
    EXPECT_EQ(desktop.codes,
              (std::vector<uint32_t>{kEngineEventWebSettingsChanged, kEngineEventRoutingProblem}));
    proxy.SetHandler(nullptr);
}

TEST(ServiceEngine, ShutDownWhileAClientWaitsForItsRequestEndsEveryThread) {
    TestFolder folder;
    SetDataRootFolder(folder.Path());
    std::wstring name = UniquePipeName();
    auto* engine = new RunningEngine(name);
    engine->Web().stopDelayMs = 1500;
    RawPipeClient busy, waiting, idle;
    ASSERT_TRUE(busy.Connect(name));
    ASSERT_TRUE(waiting.Connect(name));
    ASSERT_TRUE(idle.Connect(name));
    ASSERT_EQ(engine->WaitForClients(3, 3000), 3u);
    // The first request holds the service thread; the second waits behind it.
    busy.Send({0x1234, 1, 1, 0, 1});
    Sleep(100);
    waiting.Send({0x1234, 2, 0x100000f, 0, 2});
    ULONGLONG started = GetTickCount64();
    delete engine;
    EXPECT_LT(GetTickCount64() - started, 5000u);
    EXPECT_TRUE(idle.WaitDropped(2000));
    EXPECT_TRUE(waiting.WaitDropped(2000));
    RawPipeClient late;
    EXPECT_FALSE(late.Connect(name));
    SetDataRootFolder(nullptr);
}

TEST(ServiceEngine, GetServiceInfoTextAnswersOnlyTheVersionCode) {
    LByteBuffer out;
    EXPECT_EQ(GetServiceInfoText(0x1000010, out), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.Data()), out.Length()),
              std::string("3.01EN\0", 7));
    EXPECT_EQ(GetServiceInfoText(0x1000011, out), 0u);
    EXPECT_EQ(out.Length(), 0u);
}

TEST(ServiceEngine, NotifyEngineEventWithoutEngineOrProxyDoesNothing) {
    EXPECT_EQ(NotifyEngineEvent(0x1000005), 0);
}
