#include "crm/app/CorvaneEntry.h"

#include "quarn/files/DataRoot.h"
#include "quarn/log/LLog.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/ProcessGlobals.h"
#include "quarn/system/StartupLock.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records which handler ran with which arguments; the bool handlers answer `answer`.
class RecordingHandlers : public EntryHandlers {
public:
    bool CheckOperatingSystem() override { return gateAnswer; }
    bool RunScheduledSurvey() override {
        Note(L"RunScheduledSurvey");
        return answer;
    }
    void RunServiceDispatcher() override {
        Note(IsServiceMode() ? L"RunServiceDispatcher(service mode)" : L"RunServiceDispatcher");
    }
    bool SetServiceAccount(const wchar_t* account, const wchar_t* password) override {
        Note(L"SetServiceAccount(" + std::wstring(account) + L"," + password + L")");
        return answer;
    }
    void ApplyServiceAccess() override { Note(L"ApplyServiceAccess"); }
    bool OpenFirewall(const wchar_t* a, const wchar_t* b, const wchar_t* c) override {
        Note(L"OpenFirewall(" + std::wstring(a) + L"," + b + L"," + c + L")");
        return answer;
    }
    void ApplyAutorun(const wchar_t* setting) override {
        Note(L"ApplyAutorun(" + std::wstring(setting) + L")");
    }
    void InstallFileTypeFinder() override { Note(L"InstallFileTypeFinder"); }
    void ShowSuiteCategory(const wchar_t* category) override {
        Note(L"ShowSuiteCategory(" + std::wstring(category) + L")");
    }
    void InstallRelatedProgram(const wchar_t* program) override {
        Note(L"InstallRelatedProgram(" + std::wstring(program) + L")");
    }
    void ShowSuite() override { Note(L"ShowSuite"); }
    void InstallComponent(const wchar_t* name, int number) override {
        Note(L"InstallComponent(" + std::wstring(name) + L"," + std::to_wstring(number) + L")");
    }
    void RunUninstallerCopy(bool quiet) override {
        Note(quiet ? L"RunUninstallerCopy(quiet)" : L"RunUninstallerCopy");
    }
    void UninstallProgram(bool quiet) override {
        Note(quiet ? L"UninstallProgram(quiet)" : L"UninstallProgram");
    }
    bool RunInstaller() override {
        Note(L"RunInstaller");
        return answer;
    }
    void GuiMain() override { Note(L"GuiMain"); }

    void Note(const std::wstring& call) {
        if (!calls.empty())
            calls += L" ";
        calls += call;
    }

    bool answer = false;
    bool gateAnswer = true;
    std::wstring calls;
};

// An identity of this test's own, so no real or other test's instance window is touched.
const LInstanceWindowIdentity& TestIdentity() {
    static std::wstring title = L"CorvaneEntryTest" + std::to_wstring(GetCurrentProcessId());
    static LInstanceWindowIdentity identity = {L"CorvaneEntryTest_Instance",
                                               L"CorvaneEntryTest_Chain", title.c_str()};
    return identity;
}

std::wstring CommandLine(const wchar_t* arguments) {
    std::wstring line = L"\"C:\\Program Files\\Corvane\\Corvane.exe\"";
    if (*arguments)
        line += std::wstring(L" ") + arguments;
    return line;
}

int RunEntry(EntryHandlers& handlers, const wchar_t* arguments) {
    int code = CorvaneEntry(handlers, TestIdentity()).Run(nullptr, CommandLine(arguments).c_str());
    ReleaseStartupLock(); // the desktop's run loop or the process's end would
    return code;
}

struct EntryCase {
    const wchar_t* arguments;
    bool answer;
    const wchar_t* calls;
    int exitCode;
};

const EntryCase kEntryCases[] = {
    {L"", false, L"GuiMain", 0},
    {L"notaswitch", false, L"GuiMain", 0},
    {L"-unknown", false, L"GuiMain", 0},
    {L"-Service", false, L"GuiMain", 0},
    {L"-service", false, L"RunServiceDispatcher(service mode)", 0},
    {L"-setaccount .\\bob s3cret", true, L"SetServiceAccount(.\\bob,s3cret)", 1},
    {L"-setaccount .\\bob wrong", false, L"SetServiceAccount(.\\bob,wrong)", 0},
    {L"-setaccount", false, L"SetServiceAccount(,)", 0},
    {L"-setaccess", false, L"ApplyServiceAccess", 0},
    {L"-firewall 1 2122 x", true, L"OpenFirewall(1,2122,x)", 0},
    {L"-firewall 1 2122 x", false, L"OpenFirewall(1,2122,x)", 1},
    {L"-firewall 1", false, L"OpenFirewall(1,,)", 1},
    {L"-setautorun 1", false, L"ApplyAutorun(1)", 0},
    {L"-setautorun", false, L"GuiMain", 0},
    {L"-extfind", false, L"InstallFileTypeFinder", 0},
    {L"-extsuite Finance", false, L"ShowSuiteCategory(Finance)", 0},
    {L"-extsuite", false, L"ShowSuiteCategory()", 0},
    {L"-installrelated prog", false, L"InstallRelatedProgram(prog)", 0},
    {L"-installrelatedX prog", false, L"InstallRelatedProgram(prog)", 0},
    {L"-installrelated", false, L"InstallRelatedProgram()", 0},
    {L"-installrelate prog", false, L"GuiMain", 0},
    {L"-suite", false, L"ShowSuite", 0},
    {L"-installcomponent Tls 12", false, L"InstallComponent(Tls,12)", 0},
    {L"-installcomponent Tls", false, L"", 0},
    {L"-installcomponent Tls 12 extra", false, L"", 0},
    {L"-uninstall", false, L"RunUninstallerCopy", 0},
    {L"-uninstall -quiet", false, L"RunUninstallerCopy(quiet)", 0},
    {L"-uninstall2 -quiet", false, L"UninstallProgram(quiet)", 0},
    {L"-uninstall2 -Quiet", false, L"UninstallProgram", 0},
    {L"-installer", true, L"RunInstaller", 0},
    {L"-installer", false, L"RunInstaller", 1},
    {L"-installer x", true, L"RunInstaller", 0},
    {L"-surveysched", false, L"RunScheduledSurvey", 0},
    {L"-surveysched", true, L"RunScheduledSurvey GuiMain", 0},
    {L"-surveysched -uninstall2 -quiet", true, L"RunScheduledSurvey UninstallProgram(quiet)", 0},
    // After the survey the first group is not tested again.
    {L"-surveysched -setaccess", true, L"RunScheduledSurvey GuiMain", 0},
};

} // namespace

TEST(CorvaneEntry, EachCommandLineReachesItsHandlerWithItsArgumentsAndExitCode) {
    RegistrySandbox sandbox; // "-installer x" deletes two settings
    for (const EntryCase& c : kEntryCases) {
        RecordingHandlers handlers;
        handlers.answer = c.answer;
        int code = RunEntry(handlers, c.arguments);
        EXPECT_EQ(handlers.calls, c.calls)
            << "command line: " << testing::PrintToString(c.arguments);
        EXPECT_EQ(code, c.exitCode) << "command line: " << testing::PrintToString(c.arguments);
    }
}

TEST(CorvaneEntry, AClosedOperatingSystemGateEndsTheProgramWithZero) {
    RegistrySandbox sandbox;
    RecordingHandlers handlers;
    handlers.gateAnswer = false;
    EXPECT_EQ(RunEntry(handlers, L"-installer x"), 0);
    EXPECT_EQ(handlers.calls, L"");
}

TEST(CorvaneEntry, TheSurveyShiftsItsSwitchOutOfTheArgumentList) {
    RecordingHandlers handlers;
    handlers.answer = true;
    RunEntry(handlers, L"-surveysched a b");
    ASSERT_EQ(g_argumentCount, 3);
    EXPECT_STREQ(g_arguments[1], L"a");
    EXPECT_STREQ(g_arguments[2], L"b");
    EXPECT_EQ(g_arguments[3], nullptr);
}

TEST(ShiftArguments, RemovesElementOneAndNullsTheOldLastSlot) {
    ASSERT_TRUE(SplitProcessCommandLine(L"prog one \"two words\" three"));
    ASSERT_EQ(g_argumentCount, 4);
    ShiftArguments();
    ASSERT_EQ(g_argumentCount, 3);
    EXPECT_STREQ(g_arguments[0], L"prog");
    EXPECT_STREQ(g_arguments[1], L"two words");
    EXPECT_STREQ(g_arguments[2], L"three");
    EXPECT_EQ(g_arguments[3], nullptr);
    EXPECT_STREQ(ArgumentAt(3), L"");
}

TEST(CorvaneEntry, AnInstallerWithArgumentsClearsTheCheckSettingsAndAloneKeepsThem) {
    RegistrySandbox sandbox;
    ASSERT_TRUE(sandbox.IsActive());
    struct Case {
        const wchar_t* arguments;
        bool cleared;
    } cases[] = {{L"-installer", false}, {L"-installer x", true}, {L"-installerx y", false}};
    for (const Case& c : cases) {
        WriteUserSetting(L"Settings", L"OSCheck", L"6.1");
        WriteUserSetting(L"Settings", L"NewerVersion", L"3.02");
        RecordingHandlers handlers;
        RunEntry(handlers, c.arguments);
        EXPECT_EQ(UserSettingExists(L"Settings", L"OSCheck"), !c.cleared) << c.arguments;
        EXPECT_EQ(UserSettingExists(L"Settings", L"NewerVersion"), !c.cleared) << c.arguments;
    }
}

TEST(CorvaneEntry, HandlersNotInThisBuildLogItAndAnswerNotDone) {
    TestFolder root;
    SetDataRootFolder(root.Path());
    EntryHandlers unbuilt;
    struct Case {
        const wchar_t* arguments;
        const char* line;
        int exitCode;
    } cases[] = {
        {L"-setaccess", "-setaccess is not available in this build", 0},
        {L"-setaccount a b", "-setaccount is not available in this build", 0},
        {L"-installer", "-installer is not available in this build", 1},
        {L"-installrelatedX p", "-installrelated is not available in this build", 0},
        {L"-surveysched", "-surveysched is not available in this build", 0},
        {L"", "The desktop is not available in this build", 0},
    };
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t path[260];
    GetLogFilePath(path, now);
    for (const Case& c : cases) {
        EXPECT_EQ(RunEntry(unbuilt, c.arguments), c.exitCode) << c.arguments;
        std::string log = ReadFileBytes(path);
        std::string expected = std::string(" ") + c.line + "\r\n";
        ASSERT_GE(log.size(), expected.size()) << c.arguments;
        EXPECT_EQ(log.substr(log.size() - expected.size()), expected) << c.arguments;
    }
}

// Running copies.

namespace {

// A window of the test identity on a thread of its own, recording the messages it gets.
class FakeInstance {
public:
    explicit FakeInstance(const wchar_t* windowClass, HWND mainWindow = nullptr)
        : m_class(windowClass), m_mainWindow(mainWindow) {
        m_ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr);
        WaitForSingleObject(m_ready, 5000);
    }
    ~FakeInstance() {
        if (IsWindow(m_window))
            PostMessageW(m_window, WM_CLOSE, 0, 0);
        WaitForSingleObject(m_thread, 5000);
        CloseHandle(m_thread);
        CloseHandle(m_ready);
    }
    HWND Window() const { return m_window; }
    std::vector<UINT> messages;
    bool Gone() { return WaitForSingleObject(m_thread, 0) == WAIT_OBJECT_0; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<FakeInstance*>(GetPropW(window, L"FakeInstance"));
        if (self && (message == kActivateInstanceMessage || message == kAboutToCloseMessage ||
                     message == WM_CLOSE))
            self->messages.push_back(message);
        if (message == WM_DESTROY)
            PostQuitMessage(0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    static DWORD WINAPI ThreadProc(void* param) {
        auto* self = static_cast<FakeInstance*>(param);
        WNDCLASSW wc = {};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = self->m_class;
        RegisterClassW(&wc);
        self->m_window = CreateWindowExW(0, self->m_class, TestIdentity().title, WS_POPUP, 0, 0, 0,
                                         0, nullptr, nullptr, wc.hInstance, nullptr);
        SetPropW(self->m_window, L"FakeInstance", self);
        SetWindowLongPtrW(self->m_window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(self->m_mainWindow));
        SetEvent(self->m_ready);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
        return 0;
    }

    const wchar_t* m_class;
    HWND m_mainWindow;
    HWND m_window = nullptr;
    HANDLE m_ready;
    HANDLE m_thread;
};

bool WaitFor(const std::vector<UINT>& messages, size_t count) {
    for (int i = 0; i < 200 && messages.size() < count; ++i)
        Sleep(10);
    return messages.size() >= count;
}

class FakeServiceStopper : public LBackgroundServiceStopper {
public:
    bool StopBackgroundService() override {
        ++calls;
        return false;
    }
    int calls = 0;
};

// Handlers that give a stopper of their own, as the program's handlers give the real one.
class StoppingHandlers : public RecordingHandlers {
public:
    LBackgroundServiceStopper* ServiceStopper() override { return &stopper; }
    FakeServiceStopper stopper;
};

} // namespace

// The installer and the uninstaller rely on the running copies and the service being gone.
TEST(CorvaneEntry, InstallerAndUninstallerStopTheBackgroundServiceThroughTheHandlersStopper) {
    RegistrySandbox sandbox;
    struct Case {
        const wchar_t* arguments;
        int stops;
    };
    const Case cases[] = {
        {L"-installer", 1}, {L"-uninstall", 1}, {L"-uninstall2", 0}, {L"-setaccess", 0}, {L"", 0},
    };
    for (const Case& c : cases) {
        StoppingHandlers handlers;
        RunEntry(handlers, c.arguments);
        SetBackgroundServiceStopper(nullptr);
        EXPECT_EQ(handlers.stopper.calls, c.stops) << testing::PrintToString(c.arguments);
    }
}

TEST(CorvaneEntry, ADesktopStartWhileAnInstanceRunsActivatesItAndExits) {
    FakeInstance running(TestIdentity().windowClass);
    ASSERT_NE(running.Window(), nullptr);
    RecordingHandlers handlers;
    EXPECT_EQ(RunEntry(handlers, L""), 0);
    EXPECT_EQ(handlers.calls, L"");
    ASSERT_TRUE(WaitFor(running.messages, 1));
    EXPECT_EQ(running.messages[0], kActivateInstanceMessage);
}

TEST(CloseRunningInstances, ClosesTheInstanceAndItsMainWindowThenStopsTheService) {
    FakeInstance mainWindow(L"CorvaneEntryTest_Main");
    FakeInstance instance(TestIdentity().windowClass, mainWindow.Window());
    FakeInstance chain(TestIdentity().chainClass);
    FakeServiceStopper stopper;
    SetBackgroundServiceStopper(&stopper);
    DWORD start = GetTickCount();
    EXPECT_TRUE(CloseRunningInstances(TestIdentity()));
    DWORD elapsed = GetTickCount() - start;
    SetBackgroundServiceStopper(nullptr);

    // The instance goes in the first round, the chain window in the second.
    std::vector<UINT> aboutToCloseThenClose = {kAboutToCloseMessage, WM_CLOSE};
    EXPECT_EQ(instance.messages, aboutToCloseThenClose);
    EXPECT_EQ(mainWindow.messages, aboutToCloseThenClose);
    EXPECT_EQ(chain.messages, aboutToCloseThenClose);
    EXPECT_TRUE(instance.Gone());
    EXPECT_TRUE(chain.Gone());
    EXPECT_EQ(stopper.calls, 1);
    EXPECT_GE(elapsed, 2 * 300u + 500u - 50u);
    EXPECT_LT(elapsed, 5000u);
}

TEST(CloseRunningInstances, WithNothingRunningItOnlyAsksTheService) {
    FakeServiceStopper stopper;
    SetBackgroundServiceStopper(&stopper);
    DWORD start = GetTickCount();
    EXPECT_TRUE(CloseRunningInstances(TestIdentity()));
    SetBackgroundServiceStopper(nullptr);
    EXPECT_EQ(stopper.calls, 1);
    EXPECT_LT(GetTickCount() - start, 300u);
}
