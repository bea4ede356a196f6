// The desktop's proxy against an engine (or a scripted server) on a pipe of the test's own.

#include "PipeTestSupport.h"

#include "quarn/files/DataRoot.h"
#include "quarn/log/LLog.h"
#include "quarn/service/LServiceEngineProxy.h"
#include "tests/support/LogCollector.h"
#include "tests/support/RegistrySandbox.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TestProxy : public LServiceEngineProxy {
public:
    explicit TestProxy(const std::wstring& name) : LServiceEngineProxy(name.c_str()) {}
    std::function<bool()> startService = [] { return false; };
    int stops = 0;

protected:
    bool StartService() override { return startService(); }
    void StopService() override { ++stops; }
};

class RecordingHandler : public LServiceEngineHandler {
public:
    void OnEngineMessage(uint32_t code, const void* data, size_t length) override {
        codes.push_back(code);
        payloads.emplace_back(static_cast<const char*>(data), data ? length : 0);
        threads.push_back(GetCurrentThreadId());
    }
    std::vector<uint32_t> codes;
    std::vector<std::string> payloads;
    std::vector<DWORD> threads;
};

// A server that is not the engine: each test scripts what it answers.
class ScriptedServer {
public:
    explicit ScriptedServer(const std::wstring& name) {
        m_pipe.Adopt(CreateServicePipe(name.c_str()));
        m_accept = std::thread([this] {
            LPlainJobContext plain;
            accepted = m_pipe.AcceptClient(plain) == kWaitDone;
        });
    }
    ~ScriptedServer() {
        if (m_accept.joinable())
            m_accept.join();
    }
    bool Accepted() {
        if (m_accept.joinable())
            m_accept.join();
        return accepted;
    }
    bool Read(PipeMessageHeader* header) {
        LPlainJobContext plain;
        return m_pipe.Read(header, sizeof *header, 5000, plain) == kWaitDone;
    }
    bool Write(PipeMessageHeader header) {
        LPlainJobContext plain;
        return m_pipe.Write(&header, sizeof header, 5000, plain) == kWaitDone;
    }

    bool accepted = false;

private:
    LNamedPipe m_pipe;
    std::thread m_accept;
};

class ServiceProxyTest : public ::testing::Test {
protected:
    ServiceProxyTest() : name(UniquePipeName()) {
        SetDataRootFolder(folder.Path());
        proxy.reset(new TestProxy(name));
        proxy->SetHandler(&handler);
    }
    ~ServiceProxyTest() override {
        proxy.reset();
        engine.reset();
        SetDataRootFolder(nullptr);
    }

    RegistrySandbox registry;
    TestFolder folder;
    std::wstring name;
    RecordingHandler handler;
    std::unique_ptr<RunningEngine> engine;
    std::unique_ptr<TestProxy> proxy;
};

} // namespace

TEST_F(ServiceProxyTest, StartsTheServiceWhenTheFirstConnectFails) {
    int starts = 0;
    proxy->startService = [&] {
        ++starts;
        engine.reset(new RunningEngine(name));
        return true;
    };
    proxy->EnsureServiceRunning();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(proxy->IsConnected());
    EXPECT_TRUE(proxy->IsRunning());
    uint32_t answer = 0;
    EXPECT_TRUE(proxy->Query(kPipeStatusQuery, 0x100000f, &answer, nullptr, 5000));
    EXPECT_EQ(answer, 1u);
    LByteBuffer text;
    EXPECT_TRUE(proxy->Query(kPipeDataQuery, 0x1000010, &answer, &text, 5000));
    EXPECT_EQ(std::string(text.Text(), text.Length()), std::string("3.01EN\0", 7));
    // Connected already: nothing more happens.
    proxy->EnsureServiceRunning();
    EXPECT_EQ(starts, 1);
}

TEST_F(ServiceProxyTest, AServiceThatCannotStartIsLogged) {
    LogCollector log;
    proxy->EnsureServiceRunning();
    EXPECT_FALSE(proxy->IsConnected());
    EXPECT_FALSE(proxy->IsRunning());
    EXPECT_EQ(log.Count(L"Unable to start the background service!."), 1);
    proxy->SendCommand(1); // no pipe: nothing, and no crash
}

TEST_F(ServiceProxyTest, NotificationsReachTheHandlerOnTheGuiThreadWhole) {
    engine.reset(new RunningEngine(name));
    proxy->EnsureServiceRunning();
    ASSERT_EQ(engine->WaitForClients(1, 3000), 1u);
    std::string big(8193, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 13);
    // A log line comes first: the desktop reads it and drops it.
    WriteLogLine(L"only for the log", kLogInformation);
    engine->Engine().BroadcastNotification(0x100000c, nullptr, 0);
    engine->Engine().BroadcastNotification(0x1000005, big.data(), 8192);
    engine->Engine().BroadcastNotification(0x1000005, big.data(), 8193);
    ASSERT_TRUE(PumpUntil(5000, [&] { return handler.codes.size() >= 3; }));
    EXPECT_EQ(handler.codes, (std::vector<uint32_t>{0x100000c, 0x1000005, 0x1000005}));
    EXPECT_EQ(handler.payloads[0], "");
    EXPECT_EQ(handler.payloads[1], big.substr(0, 8192));
    EXPECT_EQ(handler.payloads[2], big);
    for (DWORD thread : handler.threads)
        EXPECT_EQ(thread, GetCurrentThreadId());
}

TEST_F(ServiceProxyTest, AReplyWithAnOlderSequenceIsIgnored) {
    ScriptedServer server(name);
    proxy->EnsureServiceRunning();
    ASSERT_TRUE(server.Accepted());
    std::thread script([&] {
        PipeMessageHeader request;
        ASSERT_TRUE(server.Read(&request));
        server.Write({0x1234, 18, 5, 0, request.sequence - 1});
        server.Write({0x1234, 18, 9, 0, request.sequence});
        ASSERT_TRUE(server.Read(&request));
        server.Write({0x1234, 18, 5, 0, request.sequence - 1});
    });
    uint32_t answer = 0;
    EXPECT_TRUE(proxy->Query(kPipeStatusQuery, 0x100000f, &answer, nullptr, 5000));
    EXPECT_EQ(answer, 9u);
    EXPECT_FALSE(proxy->Query(kPipeStatusQuery, 0x100000f, &answer, nullptr, 1000));
    script.join();
}

TEST_F(ServiceProxyTest, CommandsCarryTheNextSequenceNumber) {
    ScriptedServer server(name);
    proxy->EnsureServiceRunning();
    ASSERT_TRUE(server.Accepted());
    proxy->SendCommand(1);
    proxy->SendCommand(0x1000005);
    PipeMessageHeader first, second;
    ASSERT_TRUE(server.Read(&first));
    ASSERT_TRUE(server.Read(&second));
    PipeMessageHeader expected1 = {0x1234, 1, 1, 0, 1};
    PipeMessageHeader expected2 = {0x1234, 1, 0x1000005, 0, 2};
    EXPECT_EQ(memcmp(&first, &expected1, sizeof first), 0);
    EXPECT_EQ(memcmp(&second, &expected2, sizeof second), 0);
}

TEST_F(ServiceProxyTest, ReconnectsAfterTheServiceRestarts) {
    engine.reset(new RunningEngine(name));
    proxy->EnsureServiceRunning();
    ASSERT_EQ(engine->WaitForClients(1, 3000), 1u);
    engine.reset();
    engine.reset(new RunningEngine(name));
    ASSERT_EQ(engine->WaitForClients(1, 5000), 1u);
    uint32_t answer = 0;
    EXPECT_TRUE(proxy->Query(kPipeStatusQuery, 0x100000f, &answer, nullptr, 5000));
    EXPECT_EQ(answer, 1u);
    engine->Engine().BroadcastNotification(0x100000c, nullptr, 0);
    EXPECT_TRUE(PumpUntil(5000, [&] { return handler.codes.size() == 1; }));
}

TEST_F(ServiceProxyTest, WebAccessOnConnectsAndOffDisconnectsAndStopsTheService) {
    proxy->startService = [&] {
        engine.reset(new RunningEngine(name));
        return true;
    };
    proxy->PostEngineCode(0x100000d);
    ASSERT_TRUE(PumpUntil(5000, [&] { return handler.codes.size() == 1; }));
    EXPECT_TRUE(proxy->IsConnected());
    ASSERT_EQ(engine->WaitForClients(1, 3000), 1u);
    proxy->PostEngineCode(0x100000e);
    ASSERT_TRUE(PumpUntil(5000, [&] { return handler.codes.size() == 2; }));
    EXPECT_EQ(handler.codes[1], 0x100000eu);
    EXPECT_FALSE(proxy->IsConnected());
    EXPECT_FALSE(proxy->IsRunning());
    EXPECT_EQ(proxy->stops, 1);
    EXPECT_EQ(engine->WaitForClients(0, 3000), 0u);
    // Off again with no pipe: nothing more to stop.
    proxy->PostEngineCode(0x100000e);
    ASSERT_TRUE(PumpUntil(5000, [&] { return handler.codes.size() == 3; }));
    EXPECT_EQ(proxy->stops, 1);
}

TEST_F(ServiceProxyTest, TheProcessWidePointerFollowsTheProxy) {
    EXPECT_EQ(LServiceEngineProxy::Current(), proxy.get());
    proxy.reset();
    EXPECT_EQ(LServiceEngineProxy::Current(), nullptr);
}
