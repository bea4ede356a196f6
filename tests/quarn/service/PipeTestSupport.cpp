#include "PipeTestSupport.h"

#include "quarn/threads/LJobContext.h"

std::wstring UniquePipeName() {
    static LONG counter = 0;
    return L"CorvaneTest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(InterlockedIncrement(&counter));
}

RunningEngine::RunningEngine(const std::wstring& name) : m_web(new RecordingWebServer) {
    m_engine = new ServiceEngine(name.c_str(), m_web);
    m_engine->CreateFirstInstance();
    m_engine->Start();
    m_serviceThread = std::thread([this] {
        m_serviceThreadId = GetCurrentThreadId();
        m_engine->RunServiceLoop();
    });
    WaitUntil(2000, [this] { return m_serviceThreadId != 0; });
    Sleep(20); // the loop makes its message queue first
}

RunningEngine::~RunningEngine() {
    m_engine->RequestStop();
    m_serviceThread.join();
    m_engine->Stop();
    m_engine->DisconnectListeningPipe();
    m_engine->StopClientThreads();
    delete m_engine;
}

size_t RunningEngine::WaitForClients(size_t count, DWORD timeoutMs) {
    WaitUntil(timeoutMs, [&] { return m_engine->ClientCount() == count; });
    return m_engine->ClientCount();
}

bool RawPipeClient::Send(PipeMessageHeader header, const std::string& payload) {
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    return SendBytes((bytes + payload).data(), sizeof header + payload.size());
}

bool RawPipeClient::SendBytes(const void* bytes, size_t n) {
    LPlainJobContext plain;
    return m_pipe.Write(bytes, n, 5000, plain) == kWaitDone;
}

bool RawPipeClient::Receive(PipeMessageHeader* header, std::string* payload, DWORD timeoutMs) {
    LPlainJobContext plain;
    if (m_pipe.Read(header, sizeof *header, timeoutMs, plain) != kWaitDone)
        return false;
    payload->assign(header->length, '\0');
    return header->length == 0 ||
           m_pipe.Read(&(*payload)[0], header->length, timeoutMs, plain) == kWaitDone;
}

bool RawPipeClient::ReceiveSkippingLogLines(PipeMessageHeader* header, std::string* payload,
                                            DWORD timeoutMs) {
    while (Receive(header, payload, timeoutMs))
        if (header->type != kPipeLogLine)
            return true;
    return false;
}

bool RawPipeClient::WaitDropped(DWORD timeoutMs) {
    ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (GetTickCount64() < deadline) {
        LPlainJobContext plain;
        char byte;
        LWaitResult r = m_pipe.Read(&byte, 1, 200, plain);
        if (r == kWaitDone)
            continue; // a log line or a notification; keep reading
        if (!m_pipe.IsConnected())
            return true;
    }
    return false;
}

bool PumpUntil(DWORD timeoutMs, const std::function<bool()>& done) {
    ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (GetTickCount64() < deadline) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done())
            return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return done();
}
