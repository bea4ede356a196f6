#pragma once
// An engine on a pipe name of the test's own, served by a service thread of the test, and a
// raw pipe client that speaks the wire format byte by byte.

#include "quarn/service/LNamedPipe.h"
#include "quarn/service/PipeMessage.h"
#include "quarn/service/ServiceEngine.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/web/RecordingWebServer.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

std::wstring UniquePipeName();

class RunningEngine {
public:
    explicit RunningEngine(const std::wstring& name);
    // The shut-down of the service main: acceptor, listening pipe, clients, then the engine.
    ~RunningEngine();

    ServiceEngine& Engine() { return *m_engine; }
    RecordingWebServer& Web() { return *m_web; }
    DWORD ServiceThreadId() const { return m_serviceThreadId; }
    size_t WaitForClients(size_t count, DWORD timeoutMs);

private:
    RecordingWebServer* m_web; // owned by the engine
    ServiceEngine* m_engine;
    std::thread m_serviceThread;
    std::atomic<DWORD> m_serviceThreadId{0};
};

class RawPipeClient {
public:
    bool Connect(const std::wstring& name) { return m_pipe.Connect(name.c_str()); }
    bool Send(PipeMessageHeader header, const std::string& payload = "");
    bool SendBytes(const void* bytes, size_t n);
    // The next message; false when none arrives within the time or the pipe broke.
    bool Receive(PipeMessageHeader* header, std::string* payload, DWORD timeoutMs = 5000);
    // The next message that is not a log line.
    bool ReceiveSkippingLogLines(PipeMessageHeader* header, std::string* payload,
                                 DWORD timeoutMs = 5000);
    // The server dropped this client: a read fails within the time.
    bool WaitDropped(DWORD timeoutMs);
    void Close() { m_pipe.Close(); }

private:
    LNamedPipe m_pipe;
};

// Pumps the calling thread's messages (the notify window lives on it) until done.
bool PumpUntil(DWORD timeoutMs, const std::function<bool()>& done);
