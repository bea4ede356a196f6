// The program as a real service under Wine's service manager: installed with the service
// functions, started, asked over its pipe and over HTTP, stopped and removed. One test case,
// because there is one service "CorvaneService" in the prefix.

#include "tests/support/web/RawHttpClient.h" // winsock2.h before windows.h

#include "quarn/files/DataRoot.h"
#include "quarn/install/BackgroundService.h"
#include "quarn/log/LLog.h"
#include "quarn/service/LNamedPipe.h"
#include "quarn/service/PipeMessage.h"
#include "quarn/settings/Settings.h"
#include "quarn/web/WebServerPort.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCollector.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UnixTool.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring TodaysLogPath() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t path[260];
    GetLogFilePath(path, now);
    return path;
}

// The log written since the given size of today's file.
std::string LogSince(size_t offset) {
    std::string all = ReadFileBytes(TodaysLogPath());
    return all == "<missing>" || all.size() < offset ? "" : all.substr(offset);
}

SERVICE_STATUS_PROCESS QueryServiceState() {
    SERVICE_STATUS_PROCESS status = {};
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE service =
        manager ? OpenServiceW(manager, kServiceName, SERVICE_QUERY_STATUS) : nullptr;
    DWORD needed = 0;
    if (service)
        QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status),
                             sizeof status, &needed);
    if (service)
        CloseServiceHandle(service);
    if (manager)
        CloseServiceHandle(manager);
    return status;
}

// Starts the service the way the service manager does on its own: without "-manual".
bool StartWithoutArguments() {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE service = OpenServiceW(manager, kServiceName, SERVICE_START);
    bool started = service && StartServiceW(service, 0, nullptr);
    CloseServiceHandle(service);
    CloseServiceHandle(manager);
    return started;
}

bool ServiceExists() {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE service = OpenServiceW(manager, kServiceName, SERVICE_QUERY_STATUS);
    if (service)
        CloseServiceHandle(service);
    CloseServiceHandle(manager);
    return service != nullptr;
}

} // namespace

TEST(BackgroundService, RunsUnderTheServiceManagerServesThePipeAndTheWebAndStops) {
    StopBackgroundService();
    RemoveBackgroundService();
    std::wstring exe = HelperFolder() + L"\\Corvane.exe";
    ASSERT_EQ(GetFileAttributesW(exe.c_str()) != INVALID_FILE_ATTRIBUTES, true);

    ASSERT_TRUE(InstallBackgroundService(exe.c_str()));
    EXPECT_TRUE(ServiceExists());
    {
        SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
        SC_HANDLE service = OpenServiceW(manager, kServiceName, SERVICE_QUERY_CONFIG);
        std::vector<BYTE> buffer(8192);
        auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data());
        DWORD needed = 0;
        ASSERT_TRUE(QueryServiceConfigW(service, config, 8192, &needed));
        EXPECT_EQ(std::wstring(config->lpBinaryPathName), L"\"" + exe + L"\" -service");
        EXPECT_STREQ(config->lpDisplayName, L"Corvane Customer Database");
        CloseServiceHandle(service);
        CloseServiceHandle(manager);
    }
    EXPECT_TRUE(ReadSettingBool(L"Service", L"Installed", false));
    EXPECT_EQ(ReadSettingInt(L"Service", L"StartType", -1), 3);
    ASSERT_TRUE(SetServiceStartType(true));
    EXPECT_EQ(ReadSettingInt(L"Service", L"StartType", -1), 2);
    wchar_t text[260];
    ReadSetting(L"Service", L"StartTypeText", L"", text);
    EXPECT_STREQ(text, L"Auto Start");
    ASSERT_TRUE(SetServiceStartType(false));
    EXPECT_FALSE(ReadSettingBool(L"Service", L"Enabled", true));
    // Installing over the registration keeps its start type.
    ASSERT_TRUE(InstallBackgroundService(exe.c_str()));
    EXPECT_EQ(ReadSettingInt(L"Service", L"StartType", -1), 3);

    WriteSettingBool(L"WebServer", L"Enabled", true);
    WriteSettingInt(L"Service", L"Delay", 6000);
    wchar_t webFolder[260];
    GetDataSubFolder(webFolder, L"Web");
    std::wstring page = std::wstring(webFolder) + L"\\svc-check.css";
    std::string content = "svc " + std::to_string(GetTickCount64());
    WriteFileBytes(page, content);
    std::string before = ReadFileBytes(TodaysLogPath());
    size_t offset = before == "<missing>" ? 0 : before.size();

    // The desktop's start passes "-manual": no start delay.
    ULONGLONG started = GetTickCount64();
    ASSERT_TRUE(StartBackgroundService());
    ASSERT_TRUE(WaitUntil(10000, [] { return IsBackgroundServiceRunning(); }));
    EXPECT_LT(GetTickCount64() - started, 5400u);
    EXPECT_TRUE(WaitUntil(5000, [&] {
        return LogSince(offset).find("Starting server engine...") != std::string::npos;
    }));
    EXPECT_NE(LogSince(offset).find("Starting web server..."), std::string::npos);

    // The pipe answers as the service.
    LNamedPipe pipe;
    ASSERT_TRUE(pipe.Connect(kServicePipeName));
    LPlainJobContext plain;
    PipeMessageHeader query = {0x1234, 2, 0x100000f, 0, 7};
    ASSERT_EQ(pipe.Write(&query, sizeof query, 5000, plain), kWaitDone);
    PipeMessageHeader reply = {};
    for (;;) {
        ASSERT_EQ(pipe.Read(&reply, sizeof reply, 5000, plain), kWaitDone)
            << "error " << GetLastError() << "; the service's log:\n" << LogSince(offset);
        if (reply.type != kPipeLogLine)
            break;
        std::string skip(reply.length, '\0');
        ASSERT_EQ(pipe.Read(&skip[0], reply.length, 5000, plain), kWaitDone)
            << "error " << GetLastError() << "; the service's log:\n" << LogSince(offset);
    }
    EXPECT_EQ(reply.type, 18);
    EXPECT_EQ(reply.code, 1u);
    EXPECT_EQ(reply.sequence, 7u);
    pipe.Close();

    // curl on the Linux side receives the static file.
    std::string url = "http://127.0.0.1:" + std::to_string(GetWebServerPort()) + "/svc-check.css";
    std::string got;
    WaitUntil(10000, [&] {
        return RunUnixShell("curl -sS --max-time 5 " + url, &got) == 0;
    });
    EXPECT_EQ(got, content);

    SERVICE_STATUS_PROCESS running = QueryServiceState();
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, running.dwProcessId);
    ASSERT_NE(process, nullptr);
    ULONGLONG stopping = GetTickCount64();
    EXPECT_TRUE(StopBackgroundService());
    EXPECT_LT(GetTickCount64() - stopping, 5000u);
    EXPECT_EQ(QueryServiceState().dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_EQ(WaitForSingleObject(process, 5000), WAIT_OBJECT_0);
    CloseHandle(process);
    std::string log = LogSince(offset);
    EXPECT_NE(log.find("Stopping server engine"), std::string::npos);
    EXPECT_NE(log.find("Stopping web server (Non-secure)"), std::string::npos);

    // Started by the manager itself, the service first waits Service\Delay.
    started = GetTickCount64();
    ASSERT_TRUE(StartWithoutArguments());
    ASSERT_TRUE(WaitUntil(10000, [] { return IsBackgroundServiceRunning(); }));
    EXPECT_GE(GetTickCount64() - started, 5400u);
    // The installer's and uninstaller's stopper: true only when it had something to stop.
    LInstalledServiceStopper stopper;
    EXPECT_TRUE(stopper.StopBackgroundService());
    EXPECT_EQ(QueryServiceState().dwCurrentState, static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_FALSE(stopper.StopBackgroundService());

    // A disabled service does not start, and the log says why.
    {
        LogCollector log;
        SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
        SC_HANDLE service = OpenServiceW(manager, kServiceName, SERVICE_CHANGE_CONFIG);
        ASSERT_TRUE(ChangeServiceConfigW(service, SERVICE_NO_CHANGE, SERVICE_DISABLED,
                                         SERVICE_NO_CHANGE, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr));
        CloseServiceHandle(service);
        CloseServiceHandle(manager);
        EXPECT_FALSE(StartBackgroundService());
        EXPECT_EQ(log.Count(L"Cannot start service because it has been disabled."), 1);
    }

    // Removing a running service returns after at most 200 waits of 25 ms; the handle opened
    // before still stops it.
    ASSERT_TRUE(SetServiceStartType(false));
    ASSERT_TRUE(StartBackgroundService());
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE runningService = OpenServiceW(manager, kServiceName, SERVICE_STOP);
    ULONGLONG removing = GetTickCount64();
    EXPECT_TRUE(RemoveBackgroundService());
    EXPECT_LT(GetTickCount64() - removing, 200u * 25u + 1000u);
    SERVICE_STATUS ignored;
    ControlService(runningService, SERVICE_CONTROL_STOP, &ignored);
    CloseServiceHandle(runningService);
    CloseServiceHandle(manager);
    EXPECT_TRUE(WaitUntil(10000, [] { return !ServiceExists(); }));
    // A missing service does not count as started.
    EXPECT_FALSE(StartBackgroundService());
    EXPECT_FALSE(ReadSettingBool(L"Service", L"Installed", true));
    DeleteSetting(L"WebServer", L"Enabled");
    DeleteSetting(L"Service", L"Delay");
    DeleteFileW(page.c_str());
}
