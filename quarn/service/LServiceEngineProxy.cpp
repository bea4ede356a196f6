#include "quarn/service/LServiceEngineProxy.h"

#include "quarn/base/TextConvert.h"
#include "quarn/install/BackgroundService.h"
#include "quarn/log/LLog.h"

#include <memory>

namespace {

LServiceEngineProxy* g_proxy = nullptr;

constexpr DWORD kCommandTimeoutMs = 15000;
constexpr DWORD kPayloadTimeoutMs = 10000;
constexpr DWORD kReaderHeaderTimeoutMs = 2147483647;
constexpr DWORD kReconnectPauseMs = 100;

} // namespace

LServiceEngineProxy::LServiceEngineProxy(const wchar_t* pipeName) : LThread("LServiceEngineProxy") {
    CopyStringW(pipeName, m_pipeName, 260);
    InitializeCriticalSection(&m_pipeLock);
    InitializeCriticalSection(&m_replyLock);
    m_replyEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_notifyWindow = new LQueuedNotifyDataHandler(this);
    g_proxy = this;
}

LServiceEngineProxy::~LServiceEngineProxy() {
    g_proxy = nullptr;
    Stop();
    CloseHandle(m_replyEvent);
    LNamedPipe::CloseAndDelete(m_clientPipe);
    m_clientPipe = nullptr;
    delete m_notifyWindow;
    DeleteCriticalSection(&m_replyLock);
    DeleteCriticalSection(&m_pipeLock);
}

LServiceEngineProxy* LServiceEngineProxy::Current() {
    return g_proxy;
}

void LServiceEngineProxy::SetHandler(LServiceEngineHandler* handler) {
    m_handler = handler;
}

bool LServiceEngineProxy::IsConnected() {
    EnterCriticalSection(&m_pipeLock);
    bool connected = m_clientPipe && m_clientPipe->IsConnected();
    LeaveCriticalSection(&m_pipeLock);
    return connected;
}

void LServiceEngineProxy::SendCommand(uint32_t code) {
    LPlainJobContext plain;
    EnterCriticalSection(&m_pipeLock);
    if (m_clientPipe) {
        uint32_t sequence = m_sequence + 1;
        m_sequence = sequence;
        PipeMessageHeader header = MakePipeHeader(kPipeCommand, code, 0, sequence);
        m_clientPipe->Write(&header, sizeof header, kCommandTimeoutMs, plain);
    }
    LeaveCriticalSection(&m_pipeLock);
}

bool LServiceEngineProxy::Query(uint16_t type, uint32_t code, uint32_t* answer, LByteBuffer* out,
                                DWORD milliseconds) {
    LByteBuffer scratch;
    ReplyBlock block = {out ? out : &scratch, 0};
    EnterCriticalSection(&m_replyLock);
    m_reply = &block;
    ResetEvent(m_replyEvent);
    LeaveCriticalSection(&m_replyLock);

    LPlainJobContext plain;
    LWaitResult written = kWaitFailed;
    EnterCriticalSection(&m_pipeLock);
    if (m_clientPipe) {
        uint32_t sequence = m_sequence + 1;
        m_sequence = sequence;
        PipeMessageHeader header = MakePipeHeader(type, code, 0, sequence);
        written = m_clientPipe->Write(&header, sizeof header, kCommandTimeoutMs, plain);
    }
    LeaveCriticalSection(&m_pipeLock);
    bool answered = written == kWaitDone && WaitEvent(m_replyEvent, milliseconds);

    EnterCriticalSection(&m_replyLock);
    m_reply = nullptr;
    LeaveCriticalSection(&m_replyLock);
    if (answered && answer)
        *answer = block.code;
    return answered;
}

bool LServiceEngineProxy::StartService() {
    return StartBackgroundService();
}

void LServiceEngineProxy::StopService() {
    SendServiceStop();
}

bool LServiceEngineProxy::Reconnect() {
    auto* pipe = new LNamedPipe;
    bool connected = pipe->CreateClient(m_pipeName);
    EnterCriticalSection(&m_pipeLock);
    LNamedPipe* old = m_clientPipe;
    m_clientPipe = pipe;
    LeaveCriticalSection(&m_pipeLock);
    LNamedPipe::CloseAndDelete(old);
    return connected;
}

void LServiceEngineProxy::EnsureServiceRunning() {
    if (IsConnected())
        return;
    // The reader may still be reconnecting on its own; it must not swap pipes under us.
    Stop();
    bool connected = Reconnect();
    if (!connected && StartService())
        connected = Reconnect();
    if (!connected) {
        EnterCriticalSection(&m_pipeLock);
        LNamedPipe* old = m_clientPipe;
        m_clientPipe = nullptr;
        LeaveCriticalSection(&m_pipeLock);
        LNamedPipe::CloseAndDelete(old);
        LogErrorPrintf(L"Unable to start the background service!.");
        return;
    }
    Start(THREAD_PRIORITY_LOWEST);
}

void LServiceEngineProxy::DisconnectAndStop() {
    Stop();
    EnterCriticalSection(&m_pipeLock);
    LNamedPipe* old = m_clientPipe;
    m_clientPipe = nullptr;
    LeaveCriticalSection(&m_pipeLock);
    if (!old)
        return;
    old->Close();
    StopService();
    delete old;
}

void LServiceEngineProxy::PostEngineCode(uint32_t code) {
    m_notifyWindow->PostValue(static_cast<int>(code));
}

void LServiceEngineProxy::QueueNotification(uint32_t code, const void* data, size_t length) {
    if (data && length)
        m_notifyWindow->PostData(static_cast<int>(code), data, length);
    else
        m_notifyWindow->PostValue(static_cast<int>(code));
}

void LServiceEngineProxy::OnQueuedNotifyData(int code, const void* data, size_t length) {
    OnEngineMessage(static_cast<uint32_t>(code), data, length);
}

void LServiceEngineProxy::OnEngineMessage(uint32_t code, const void* data, size_t length) {
    if (code == kEngineEventWebAccessOn)
        EnsureServiceRunning();
    if (m_handler)
        m_handler->OnEngineMessage(code, data, length);
    if (code == kEngineEventWebAccessOff)
        DisconnectAndStop();
}

void LServiceEngineProxy::HandleReply(const PipeMessageHeader& header, const void* payload) {
    if (header.sequence != m_sequence)
        return;
    EnterCriticalSection(&m_replyLock);
    if (m_reply) {
        m_reply->code = header.code;
        m_reply->data->Clear();
        if (payload && header.length)
            m_reply->data->Append(payload, header.length);
    }
    SetEvent(m_replyEvent);
    LeaveCriticalSection(&m_replyLock);
}

void LServiceEngineProxy::Run() {
    for (;;) {
        LNamedPipe reader;
        EnterCriticalSection(&m_pipeLock);
        reader.Borrow(m_clientPipe ? m_clientPipe->Handle() : INVALID_HANDLE_VALUE);
        LeaveCriticalSection(&m_pipeLock);
        for (;;) {
            PipeMessageHeader header;
            if (reader.Read(&header, sizeof header, kReaderHeaderTimeoutMs, *this) != kWaitDone)
                break;
            if (header.magic != kPipeMagic || header.length > kPipeMaxPayload)
                break;
            uint8_t stackBuffer[kPipeStackPayload];
            std::unique_ptr<uint8_t[]> heapBuffer;
            uint8_t* payload = nullptr;
            if (header.length) {
                payload = stackBuffer;
                if (header.length > sizeof stackBuffer) {
                    heapBuffer.reset(new uint8_t[header.length]);
                    payload = heapBuffer.get();
                }
                if (reader.Read(payload, header.length, kPayloadTimeoutMs, *this) != kWaitDone)
                    break;
            }
            if (header.type == kPipeNotify)
                QueueNotification(header.code, payload, header.length);
            else if (header.type == kPipeReply)
                HandleReply(header, payload);
            // Log lines (19) are read and dropped: the desktop keeps no log view.
        }
        reader.Borrow(INVALID_HANDLE_VALUE);
        bool connected = false;
        while (!connected) {
            if (Sleep(kReconnectPauseMs) == kWaitCancelled)
                return;
            connected = Reconnect();
        }
    }
}
