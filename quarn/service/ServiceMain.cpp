#include "quarn/service/ServiceMain.h"

#include "quarn/log/LLog.h"
#include "quarn/service/PipeMessage.h"
#include "quarn/service/ServiceEngine.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/StartupLock.h"
#include "quarn/web/WebServer.h"

#include <winsock2.h>

#include <cwchar>

namespace {

const wchar_t kDispatchName[] = L"Corvane";
constexpr DWORD kFinishWaitMs = 30000;

// The status record and the engine, shared by the service main and the control handler.
CRITICAL_SECTION g_statusLock;
SERVICE_STATUS g_status = {};
SERVICE_STATUS_HANDLE g_statusHandle = nullptr;
ServiceEngine* g_serviceEngine = nullptr;
HANDLE g_mainFinished = nullptr;

void ReportStatus(DWORD state, DWORD waitHint) {
    EnterCriticalSection(&g_statusLock);
    g_status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    g_status.dwCurrentState = state;
    g_status.dwControlsAccepted = SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN;
    g_status.dwWin32ExitCode = 0;
    g_status.dwServiceSpecificExitCode = 0;
    g_status.dwCheckPoint = 0;
    g_status.dwWaitHint = waitHint;
    if (g_statusHandle)
        SetServiceStatus(g_statusHandle, &g_status);
    LeaveCriticalSection(&g_statusLock);
}

// Service\Delay milliseconds at the lowest priority in 200 ms steps; a stop ends it early.
void WaitStartDelay(ServiceEngine& engine) {
    int delay = ReadSettingInt(L"Service", L"Delay", 1000);
    if (delay <= 0)
        return;
    HANDLE thread = GetCurrentThread();
    SetThreadPriority(thread, THREAD_PRIORITY_LOWEST);
    for (int i = 0; i < (delay - 1) / 200 + 1; ++i)
        if (WaitForSingleObject(engine.StopEvent(), 200) == WAIT_OBJECT_0)
            break;
    SetThreadPriority(thread, THREAD_PRIORITY_NORMAL);
}

// The desktop starts the service with the one argument "-manual" (after the service name,
// which the manager passes first).
bool StartedManually(DWORD argumentCount, wchar_t** arguments) {
    if (argumentCount == 1)
        return arguments[0] && wcscmp(arguments[0], L"-manual") == 0;
    return argumentCount == 2 && arguments[1] && wcscmp(arguments[1], L"-manual") == 0;
}

void RunService(DWORD argumentCount, wchar_t** arguments) {
    g_statusHandle = RegisterServiceCtrlHandlerW(kDispatchName, ServiceControlHandler);
    WebServer* webServer = new WebServer();
    auto* engine = new ServiceEngine(kServicePipeName, webServer);
    EnterCriticalSection(&g_statusLock);
    g_serviceEngine = engine;
    LeaveCriticalSection(&g_statusLock);
    if (!engine->CreateFirstInstance())
        LogErrorPrintf(L"Cannot create the service pipe (error %d).",
                       static_cast<int>(GetLastError()));
    engine->Start(THREAD_PRIORITY_NORMAL);

    if (!StartedManually(argumentCount, arguments))
        WaitStartDelay(*engine);
    LogPrintf(L"Starting server engine...");
    if (ReadSettingBool(L"WebServer", L"Enabled", false)) {
        LogPrintf(L"Starting web server...");
        webServer->Start();
    }
    // A stop that came during the start stays pending: running would hide it.
    EnterCriticalSection(&g_statusLock);
    bool stopRequested = g_status.dwCurrentState == SERVICE_STOP_PENDING;
    LeaveCriticalSection(&g_statusLock);
    if (!stopRequested)
        ReportStatus(SERVICE_RUNNING, 0);
    ReleaseStartupLock();

    engine->RunServiceLoop();

    engine->Stop();
    engine->DisconnectListeningPipe();
    engine->StopClientThreads();
    LogPrintf(L"Stopping server engine");
    webServer->Stop();
    WSACleanup();
    EnterCriticalSection(&g_statusLock);
    g_serviceEngine = nullptr;
    LeaveCriticalSection(&g_statusLock);
    delete engine;
}

} // namespace

void WINAPI ServiceMain(DWORD argumentCount, wchar_t** arguments) {
    RunService(argumentCount, arguments);
    ReportStatus(SERVICE_STOPPED, 0);
    SetEvent(g_mainFinished);
}

void WINAPI ServiceControlHandler(DWORD control) {
    EnterCriticalSection(&g_statusLock);
    if ((control == SERVICE_CONTROL_STOP || control == SERVICE_CONTROL_SHUTDOWN) &&
        g_status.dwCurrentState != SERVICE_STOPPED) {
        g_status.dwCurrentState = SERVICE_STOP_PENDING;
        g_status.dwWaitHint = 5;
        if (g_serviceEngine)
            g_serviceEngine->RequestStop();
    }
    if (g_statusHandle)
        SetServiceStatus(g_statusHandle, &g_status);
    LeaveCriticalSection(&g_statusLock);
}

int RunServiceDispatcher() {
    InitializeCriticalSection(&g_statusLock);
    g_mainFinished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SERVICE_TABLE_ENTRYW table[] = {{const_cast<wchar_t*>(kDispatchName), ServiceMain},
                                    {nullptr, nullptr}};
    if (StartServiceCtrlDispatcherW(table))
        WaitForSingleObject(g_mainFinished, kFinishWaitMs);
    else
        LogErrorPrintf(L"The service control dispatcher could not start (error %d).",
                       static_cast<int>(GetLastError()));
    return 0;
}
