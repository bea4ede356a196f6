#include "quarn/service/ServiceEngine.h"

#include "quarn/base/TextConvert.h"
#include "quarn/log/LLog.h"
#include "quarn/service/CrashContext.h"
#include "quarn/web/LWebServerInterface.h"

#include <cstring>
#include <memory>

namespace {

// The engine pointer with a lock of its own: a log line on any thread reads it and broadcasts
// under the shared side, and the engine clears it under the exclusive side before anything
// it owns goes, so no broadcast can run into a half-destroyed engine.
SRWLOCK g_engineGuard = SRWLOCK_INIT;
ServiceEngine* g_engine = nullptr;

class LockGuard {
public:
    explicit LockGuard(CRITICAL_SECTION& lock) : m_lock(lock) { EnterCriticalSection(&m_lock); }
    ~LockGuard() { LeaveCriticalSection(&m_lock); }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    CRITICAL_SECTION& m_lock;
};

// Every log line of the process goes to the engine's desktops while an engine exists.
class EngineLogListener : public LLogLineListener {
public:
    void BroadcastLogLine(const wchar_t* timeText, const wchar_t* text, int severity) override {
        AcquireSRWLockShared(&g_engineGuard);
        if (g_engine)
            g_engine->BroadcastLogLine(timeText, text, severity);
        ReleaseSRWLockShared(&g_engineGuard);
    }
};
EngineLogListener g_logListener;

constexpr DWORD kBroadcastTimeoutMs = 1000;
constexpr DWORD kReplyTimeoutMs = 15000;
constexpr DWORD kPayloadTimeoutMs = 10000;
constexpr DWORD kRequestServeTimeoutMs = 600000;
// A thread message to the service thread carrying a command code in wParam.
constexpr UINT kServiceCommandMessage = WM_APP + 0x101;

} // namespace

PipeClientThread::PipeClientThread(ServiceEngine* engine, HANDLE pipe)
    : LPooledThread("PipeClientThread"), m_engine(engine) {
    m_pipe.Adopt(pipe);
    m_writer.Borrow(pipe);
    InitializeCriticalSection(&m_writeLock);
    m_doneEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

PipeClientThread::~PipeClientThread() {
    Stop();
    m_writer.Borrow(INVALID_HANDLE_VALUE);
    m_pipe.Disconnect();
    CloseHandle(m_doneEvent);
    DeleteCriticalSection(&m_writeLock);
}

LWaitResult PipeClientThread::SendMessage(const PipeMessageHeader& header, const void* data,
                                          size_t length, DWORD milliseconds) {
    LPlainJobContext plain;
    EnterCriticalSection(&m_writeLock);
    LWaitResult result = m_writer.Write(&header, sizeof header, milliseconds, plain);
    if (result == kWaitDone && data && length)
        result = m_writer.Write(data, length, milliseconds, plain);
    LeaveCriticalSection(&m_writeLock);
    return result;
}

void PipeClientThread::Run() {
    m_engine->AddClient(this);
    for (;;) {
        PipeMessageHeader header;
        if (m_pipe.Read(&header, sizeof header, INFINITE, *this) != kWaitDone)
            break;
        if (header.magic != kPipeMagic)
            break;
        if (!(header.type & kPipeNoPayloadBit) && header.length > kPipeMaxPayload)
            break;
        m_request = header;
        ResetEvent(m_doneEvent);
        InterlockedExchange(&m_pending, 1);
        m_engine->SignalRequest();
        if (Wait(m_doneEvent, kRequestServeTimeoutMs) != kWaitDone)
            break;
    }
    m_engine->RemoveClient(this);
    m_writer.Borrow(INVALID_HANDLE_VALUE);
    m_pipe.Disconnect();
}

ServiceEngine::ServiceEngine(const wchar_t* pipeName, LWebServerInterface* webServer)
    : LPipeServer("ServiceEngine", pipeName), m_webServer(webServer) {
    InitializeCriticalSection(&m_engineLock);
    InitializeCriticalSection(&m_listLock);
    InitializeCriticalSection(&m_broadcastLock);
    InitializeCriticalSection(&m_snapshotLock);
    m_requestEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    AcquireSRWLockExclusive(&g_engineGuard);
    g_engine = this;
    ReleaseSRWLockExclusive(&g_engineGuard);
    SetLogLineListener(&g_logListener);
}

ServiceEngine::~ServiceEngine() {
    AcquireSRWLockExclusive(&g_engineGuard);
    if (g_engine == this)
        g_engine = nullptr;
    ReleaseSRWLockExclusive(&g_engineGuard);
    Stop();
    m_clientThreads.StopAndDeleteAll();
    delete m_webServer;
    m_webServer = nullptr;
    DisconnectListeningPipe();
    CloseHandle(m_requestEvent);
    DeleteCriticalSection(&m_snapshotLock);
    DeleteCriticalSection(&m_broadcastLock);
    DeleteCriticalSection(&m_listLock);
    DeleteCriticalSection(&m_engineLock);
}

ServiceEngine* ServiceEngine::Current() {
    return g_engine;
}

void ServiceEngine::OnClientConnected(LNamedPipe& pipe) {
    m_clientThreads.StartThread(new PipeClientThread(this, pipe.Release()));
}

void ServiceEngine::AddClient(PipeClientThread* client) {
    LockGuard list(m_listLock);
    LockGuard engine(m_engineLock);
    {
        LockGuard snapshot(m_snapshotLock);
        m_clients = new ClientNode{m_clients, client};
    }
    m_listChanged = true;
    SetEvent(m_requestEvent);
}

void ServiceEngine::RemoveClient(PipeClientThread* client) {
    LockGuard list(m_listLock);
    LockGuard engine(m_engineLock);
    LockGuard snapshot(m_snapshotLock);
    for (ClientNode** link = &m_clients; *link; link = &(*link)->next) {
        if ((*link)->client == client) {
            ClientNode* node = *link;
            *link = node->next;
            delete node;
            return;
        }
    }
}

size_t ServiceEngine::ClientCount() {
    LockGuard snapshot(m_snapshotLock);
    size_t n = 0;
    for (ClientNode* node = m_clients; node; node = node->next)
        ++n;
    return n;
}

void ServiceEngine::RunServiceLoop() {
    SetCrashServiceThreadId(GetCurrentThreadId());
    // Makes the thread's message queue before anyone may post to it.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    m_serviceThreadId = GetCurrentThreadId();
    HANDLE handles[2] = {StopEvent(), m_requestEvent};
    for (;;) {
        DWORD woke = MsgWaitForMultipleObjects(2, handles, FALSE, INFINITE, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0 || IsEventSignalled(StopEvent()))
            break;
        if (woke == WAIT_OBJECT_0 + 1) {
            ResetEvent(m_requestEvent);
            m_listChanged = false;
            LockGuard engine(m_engineLock);
            for (ClientNode* node = m_clients; node; node = node->next)
                ProcessClientRequest(node->client);
        }
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!message.hwnd && message.message == kServiceCommandMessage) {
                LockGuard engine(m_engineLock);
                RunCommand(static_cast<uint32_t>(message.wParam));
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    m_serviceThreadId = 0;
}

bool ServiceEngine::QueueCommand(uint32_t code) {
    DWORD thread = m_serviceThreadId;
    return thread && PostThreadMessageW(thread, kServiceCommandMessage, code, 0);
}

void ServiceEngine::RunCommand(uint32_t code) {
    // A changed web setting and a routing problem go to every desktop: a desktop answers the
    // first with the restart command once it has told the user and opened a new port in the
    // firewall, and shows the second once.
    if (code == kEngineEventWebSettingsChanged || code == kEngineEventRoutingProblem) {
        BroadcastNotification(code, nullptr, 0);
        return;
    }
    if (m_webServer)
        WebServerCommand(code, *m_webServer);
}

void ServiceEngine::ProcessClientRequest(PipeClientThread* client) {
    if (!client->m_pending)
        return;
    PipeMessageHeader& request = client->m_request;
    SetCrashContextValue(request.code);
    uint16_t type = request.type;
    bool payloadRead = true;
    if (type & kPipeNoPayloadBit) {
        type = static_cast<uint16_t>(type & ~kPipeNoPayloadBit);
    } else if (request.length != 0) {
        // The reader already refused lengths above the cap; the payload is read and ignored.
        uint8_t stackBuffer[kPipeStackPayload];
        std::unique_ptr<uint8_t[]> heapBuffer;
        uint8_t* payload = stackBuffer;
        if (request.length > sizeof stackBuffer) {
            heapBuffer.reset(new uint8_t[request.length]);
            payload = heapBuffer.get();
        }
        payloadRead =
            client->m_pipe.Read(payload, request.length, kPayloadTimeoutMs, *this) == kWaitDone;
    }
    if (payloadRead)
        AnswerRequest(client, type);
    else
        client->Drop();
    ClearCrashContext();
    InterlockedExchange(&client->m_pending, 0);
    SetEvent(client->m_doneEvent);
}

void ServiceEngine::AnswerRequest(PipeClientThread* client, uint16_t type) {
    const PipeMessageHeader& request = client->m_request;
    switch (type) {
    case kPipeCommand:
        RunCommand(request.code);
        break;
    case kPipeStatusQuery: {
        uint32_t answer = request.code == kEngineQueryIsService ? 1 : 0;
        SendToClient(client, MakePipeHeader(kPipeReply, answer, 0, request.sequence), nullptr, 0,
                     kReplyTimeoutMs);
        break;
    }
    case kPipeDataQuery: {
        LByteBuffer data;
        uint32_t answer = GetServiceInfoText(request.code, data);
        uint32_t length = static_cast<uint32_t>(data.Length());
        SendToClient(client, MakePipeHeader(kPipeReply, answer, length, request.sequence),
                     data.Data(), length, kReplyTimeoutMs);
        break;
    }
    default:
        break;
    }
}

void ServiceEngine::SendToClient(PipeClientThread* client, const PipeMessageHeader& header,
                                 const void* data, size_t length, DWORD milliseconds) {
    if (client->SendMessage(header, data, length, milliseconds) != kWaitDone)
        client->Drop();
}

void ServiceEngine::BroadcastNotification(uint32_t code, const void* data, uint32_t length) {
    uint32_t payload = data ? length : 0;
    PipeMessageHeader header = MakePipeHeader(kPipeNotify, code, payload, length);
    LockGuard engine(m_engineLock);
    for (ClientNode* node = m_clients; node; node = node->next)
        SendToClient(node->client, header, data, payload, kBroadcastTimeoutMs);
}

void ServiceEngine::BroadcastLogLine(const wchar_t* timeText, const wchar_t* message,
                                     int severity) {
    char time[260];
    size_t timeLength = WideToUtf8(time, sizeof time, timeText) + 1;
    LByteBuffer payload;
    payload.Append(time, timeLength);
    LUtf8Temp text(message);
    payload.Append(text.Text(), strlen(text.Text()) + 1);
    PipeMessageHeader header =
        MakePipeHeader(kPipeLogLine, static_cast<uint32_t>(severity),
                       static_cast<uint32_t>(payload.Length()), static_cast<uint32_t>(timeLength));
    LockGuard broadcast(m_broadcastLock);
    LockGuard snapshot(m_snapshotLock);
    for (ClientNode* node = m_clients; node; node = node->next)
        SendToClient(node->client, header, payload.Data(), payload.Length(), kBroadcastTimeoutMs);
}

uint32_t GetServiceInfoText(uint32_t code, LByteBuffer& out) {
    out.Clear();
    if (code != kEngineQueryVersionText)
        return 0;
    out.Append("3.01EN", 7);
    return 1;
}
