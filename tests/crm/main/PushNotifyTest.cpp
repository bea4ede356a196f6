#include <winsock2.h> // before windows.h, for the test server

#include "MainWindowFixture.h"

#include "crm/notices/PushNotifyThread.h"
#include "quarn/install/ComponentDownload.h"
#include "quarn/install/InstallParts.h"
#include "quarn/install/SignedSetupStarter.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/settings/Settings.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/TestSigner.h"
#include "support/WaitUntil.h"
#include "support/WindowTestSupport.h"
#include "support/net/HttpTestServer.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>

namespace {

constexpr char kNoticesPath[] = "/components/notifications/corvane.txt";
constexpr int64_t kStart = 1800000000; // 2027-01-15

// The clock moves only when the worker waits; the window is in front unless told otherwise.
class ScriptedHost : public LPushNotifyHost {
public:
    ScriptedHost(HttpTestServer& server, std::wstring file) : m_server(server), m_file(file) {}

    int64_t Now() override { return now; }
    bool WaitForStop(LThread& thread, DWORD milliseconds) override {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            waits.push_back(milliseconds);
            requestsAtWait.push_back(m_server.RequestLines().size());
        }
        now += milliseconds / 1000;
        return thread.Sleep(10) == kWaitCancelled;
    }
    bool IsFrameReady(HWND) override { return ready; }
    int WindowsVersion() override { return 1000; }
    bool NoticesFilePath(wchar_t* out260) override {
        wcscpy(out260, m_file.c_str());
        return true;
    }
    std::vector<DWORD> Waits() {
        std::lock_guard<std::mutex> guard(m_lock);
        return waits;
    }

    std::atomic<int64_t> now{kStart};
    std::atomic<bool> ready{true};
    std::vector<DWORD> waits;
    std::vector<size_t> requestsAtWait;

private:
    HttpTestServer& m_server;
    std::wstring m_file;
    std::mutex m_lock;
};

std::string Answer(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class PushNotifyTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::string hostText = m_server.HostText();
        m_hostText.assign(hostText.begin(), hostText.end());
        m_hosts = {L"main.invalid", m_hostText.c_str(), L"example.com"};
        SetMakerWebHosts(&m_hosts);
    }
    void TearDown() override {
        static LFramePushNotify none;
        if (m_window)
            m_window->parts.pushNotify = &none;
        m_thread.reset();
        SetMakerWebHosts(nullptr);
        MainWindowTest::TearDown();
    }
    // The window, and the worker attached to it as the desktop start attaches it.
    void StartNotices() {
        Start();
        m_thread = std::make_unique<LPushNotifyThread>(&m_host);
        m_thread->AttachBar(&m_window->Bar());
        m_window->parts.pushNotify = m_thread.get();
        m_thread->SetOwnerWindow(m_handle);
        m_thread->Start(THREAD_PRIORITY_NORMAL);
    }
    bool BarShows() {
        return PumpUntil([&] { return m_window->Bar().IsShown(); }, 10000);
    }
    // A new window and worker for the next case, with no download attempt on record.
    void Restart() {
        TearDown();
        SetUp();
        m_host.now = kStart;
        DeleteUserSetting(L"PushNotifications", L"Polled");
    }
    void Command(int id) { SendMessageW(m_handle, WM_COMMAND, WPARAM(id), 0); }

    HttpTestServer m_server;
    TempFolder m_cache;
    ScriptedHost m_host{m_server, m_cache.File(L"notifications-en.txt")};
    std::unique_ptr<LPushNotifyThread> m_thread;
    LShellOpenRecorder m_opened;

private:
    std::wstring m_hostText;
    MakerWebHosts m_hosts = {};
};

} // namespace

TEST_F(PushNotifyTest, TheFirstLookComesAfterFiveMinutesAndShowsTheFirstDueNotice) {
    m_server.SetResponse(kNoticesPath,
                         Answer("id=old&body=Old&appmax=300\r\n"
                                "id=n1&body=Try+Ledgerly&btn1act=later&btn1label=Later&"
                                "btn2act=webpage&btn2label=More&"
                                "btn2data=https%3A%2F%2Fexample.com%2Fledgerly\r\n"));
    StartNotices();
    ASSERT_TRUE(BarShows());
    std::vector<DWORD> waits = m_host.Waits();
    ASSERT_FALSE(waits.empty());
    EXPECT_EQ(waits[0], kNoticeFirstWaitMs);
    EXPECT_EQ(m_host.requestsAtWait[0], 0u);
    ASSERT_EQ(m_server.RequestLines().size(), 1u);
    EXPECT_EQ(m_server.RequestLines()[0].rfind(std::string("GET ") + kNoticesPath, 0), 0u);
    EXPECT_STREQ(m_window->Bar().Text(), L"Try Ledgerly");
    EXPECT_EQ(ReadUserSettingInt64(L"PushNotifications", L"Polled"), kStart + 300);
    EXPECT_NE(ReadWholeFile(m_cache.File(L"notifications-en.txt")).find("id=n1"),
              std::string::npos);
    SaveWindowScreenshot(m_handle, "notification-bar");

    // The second button opens its page and the notice is done with.
    Command(kNoticeButton2Command);
    ASSERT_EQ(m_opened.opened.size(), 1u);
    EXPECT_EQ(m_opened.opened[0], L"https://example.com/ledgerly");
    LNoticeState state;
    ReadNoticeState(L"n1", state);
    EXPECT_EQ(state.viewed, int64_t(m_host.now));
}

TEST_F(PushNotifyTest, AFileFetchedWithinSevenDaysIsReadFromTheCache) {
    const struct {
        int64_t polledAgo;
        size_t requests;
        const wchar_t* shown;
    } cases[] = {
        {6 * 86400, 0, L"Cached"},
        {8 * 86400, 1, L"Fresh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.polledAgo);
        std::ofstream(m_cache.File(L"notifications-en.txt").c_str(), std::ios::binary)
            << "id=c&body=Cached\n";
        m_server.SetResponse(kNoticesPath, Answer("id=f&body=Fresh\n"));
        WriteUserSettingInt64(L"PushNotifications", L"Polled", kStart + 300 - c.polledAgo);
        size_t before = m_server.RequestLines().size();
        StartNotices();
        ASSERT_TRUE(BarShows());
        EXPECT_EQ(m_server.RequestLines().size() - before, c.requests);
        EXPECT_STREQ(m_window->Bar().Text(), c.shown);
        Restart();
    }
}

TEST_F(PushNotifyTest, NothingShowsWhileTheWindowIsNotInFront) {
    m_server.SetResponse(kNoticesPath, Answer("id=n1&body=Hello\n"));
    m_host.ready = false;
    StartNotices();
    ASSERT_TRUE(PumpUntil([&] { return m_host.Waits().size() >= 4; }, 10000));
    EXPECT_FALSE(m_window->Bar().IsShown());
    std::vector<DWORD> waits = m_host.Waits();
    for (size_t i = 1; i < waits.size(); ++i)
        EXPECT_EQ(waits[i], kNoticeRetryWaitMs);
    // The check repeats: once the window is in front, the notice shows.
    m_host.ready = true;
    EXPECT_TRUE(BarShows());
}

TEST_F(PushNotifyTest, LaterPutsTheNoticeOffAndTheCloseBoxEndsIt) {
    const struct {
        int command;
        bool viewed;
        bool later;
    } cases[] = {
        {kNoticeButton1Command, false, true},
        {kNoticeCloseCommand, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        std::string id = "n" + std::to_string(c.command);
        m_server.SetResponse(kNoticesPath,
                             Answer("id=" + id + "&body=Hello&btn1act=later&btn1label=Later\n"));
        StartNotices();
        ASSERT_TRUE(BarShows());
        Command(c.command);
        LNoticeState state;
        ReadNoticeState(std::wstring(id.begin(), id.end()).c_str(), state);
        EXPECT_EQ(state.viewed != 0, c.viewed);
        EXPECT_EQ(state.remindLater != 0, c.later);
        EXPECT_TRUE(m_thread->PendingNotice().id.IsEmpty());
        Restart();
    }
}

namespace {

bool Online() {
    return true;
}

} // namespace

TEST_F(PushNotifyTest, AnOfferedProgramIsInstalledAndStarted) {
    // The offered program's setup: the signed stand-in, which installs a copy of itself as
    // the program and writes the program's settings key.
    TestSigner signer;
    ASSERT_TRUE(signer.Make(m_cache.Path(), "Vantor Test Publisher"));
    std::wstring setup = m_cache.File(L"setup.exe");
    ASSERT_TRUE(signer.Sign(HelperFolder() + L"\\component_setup.exe", setup));
    std::string bytes = ReadWholeFile(setup);
    std::wstring program = L"Offered" + std::to_wstring(GetCurrentProcessId());
    std::string programText(program.begin(), program.end());
    m_server.SetResponse("/components/offersetup.exe", Answer(bytes));
    m_server.SetResponse(kNoticesPath,
                         Answer("id=offer&body=Try+it&btn1act=install&btn1label=Install&"
                                "btn1data=comp%3Doffersetup%26key%3D" +
                                programText + "\n"));
    WriteMachineSetting(L"Components", L"Publisher", L"Vantor Test Publisher");
    LTrustedSetupPart* before = GetInstallParts().trustedSetup;
    GetInstallParts().trustedSetup = &GetSignedSetupStarter();
    SetComponentConnectivityTest(Online);
    SetEnvironmentVariableW(L"CORVANE_TEST_SANDBOX", m_settings.BasePath().c_str());
    SetEnvironmentVariableW(L"CORVANE_TEST_PROGRAM", program.c_str());
    SetEnvironmentVariableW(L"CORVANE_TEST_SETUP_LOG", m_cache.File(L"setup.log").c_str());

    StartNotices();
    ASSERT_TRUE(BarShows());
    Command(kNoticeButton1Command);
    // The installer ran quietly, then the installed program was started.
    EXPECT_TRUE(WaitUntil(10000, [&] {
        std::string log = ReadWholeFile(m_cache.File(L"setup.log"));
        return std::count(log.begin(), log.end(), '\n') >= 2;
    }));
    EXPECT_EQ(ReadWholeFile(m_cache.File(L"setup.log")),
              "-LQUIET -instby pnCorvane LQUIET=1\n LQUIET=\n");
    LNoticeState state;
    ReadNoticeState(L"offer", state);
    EXPECT_NE(state.viewed, 0);

    SetEnvironmentVariableW(L"CORVANE_TEST_PROGRAM", nullptr);
    SetComponentConnectivityTest(nullptr);
    GetInstallParts().trustedSetup = before;
    wchar_t appData[MAX_PATH];
    GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH);
    std::wstring folder = std::wstring(appData) + L"\\Vantor Software\\Program Files\\" + program;
    WaitUntil(5000, [&] {
        DeleteFileW((folder + L"\\" + program + L".exe").c_str());
        return RemoveDirectoryW(folder.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
    });
}
