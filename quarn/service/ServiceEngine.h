#pragma once
// The background service's engine: the pipe acceptor (the engine's own thread), one
// PipeClientThread per connected desktop, the service thread's loop that serves their requests
// one at a time, the broadcasts of notifications and log lines, and the web server.
//
// Locks, always taken in this order: the list lock (while the client list changes), the engine
// lock (the client list walk of the service thread and every reply), the broadcast lock (log
// lines), the snapshot lock (every read and change of the client list outside the engine
// lock), and last a client's own write lock, so that two messages to one pipe never
// interleave. A client thread alone closes its pipe.

#include "quarn/base/LByteBuffer.h"
#include "quarn/service/LPipeServer.h"
#include "quarn/service/PipeMessage.h"
#include "quarn/threads/LThread.h"

#include <windows.h>

#include <cstdint>

class LWebServerInterface;
class ServiceEngine;

class PipeClientThread : public LPooledThread {
public:
    PipeClientThread(ServiceEngine* engine, HANDLE pipe);
    ~PipeClientThread() override;

    // Writes a header and its payload as one message, under the client's write lock.
    LWaitResult SendMessage(const PipeMessageHeader& header, const void* data, size_t length,
                            DWORD milliseconds);
    // Asks the client's thread to end; it drops the connection itself.
    void Drop() { SetEvent(StopEvent()); }

protected:
    void Run() override;

private:
    friend class ServiceEngine;

    ServiceEngine* m_engine;
    LNamedPipe m_pipe;   // owned; the reader's event, and the service thread's payload reads
    LNamedPipe m_writer; // borrows the handle; its own event, used under m_writeLock
    CRITICAL_SECTION m_writeLock;
    volatile LONG m_pending = 0;
    PipeMessageHeader m_request = {};
    HANDLE m_doneEvent;
};

class ServiceEngine : public LPipeServer {
public:
    // pipeName: without "\\.\pipe\"; webServer (owned, may be null) is started and stopped by
    // the service main and restarted by command 1.
    ServiceEngine(const wchar_t* pipeName, LWebServerInterface* webServer);
    ~ServiceEngine() override;

    // The engine while it exists, else null.
    static ServiceEngine* Current();

    // The service thread: serves requests until the stop event is set.
    void RunServiceLoop();
    // Asks RunServiceLoop and the acceptor to end.
    void RequestStop() { SetEvent(StopEvent()); }
    // Stops and deletes every client thread.
    void StopClientThreads() { m_clientThreads.StopAndDeleteAll(); }

    void BroadcastNotification(uint32_t code, const void* data, uint32_t length);
    void BroadcastLogLine(const wchar_t* timeText, const wchar_t* message, int severity);

    // Called by a client thread when it starts and when it ends.
    void AddClient(PipeClientThread* client);
    void RemoveClient(PipeClientThread* client);
    void SignalRequest() { SetEvent(m_requestEvent); }

    // Hands a command code to the service thread, which runs it like a pipe command; false
    // while the service loop is not running.
    bool QueueCommand(uint32_t code);

    LWebServerInterface* WebServer() const { return m_webServer; }
    size_t ClientCount();

protected:
    void OnClientConnected(LNamedPipe& pipe) override;

private:
    struct ClientNode {
        ClientNode* next;
        PipeClientThread* client;
    };

    // A command on the service thread: the web settings and routing events go to every
    // desktop, the rest to the web server.
    void RunCommand(uint32_t code);
    void ProcessClientRequest(PipeClientThread* client);
    void AnswerRequest(PipeClientThread* client, uint16_t type);
    // Sends one message within the time; a failure drops that client.
    void SendToClient(PipeClientThread* client, const PipeMessageHeader& header, const void* data,
                      size_t length, DWORD milliseconds);

    LThreadList m_clientThreads;
    LWebServerInterface* m_webServer;
    ClientNode* m_clients = nullptr;
    CRITICAL_SECTION m_engineLock;
    CRITICAL_SECTION m_listLock;
    CRITICAL_SECTION m_broadcastLock;
    CRITICAL_SECTION m_snapshotLock;
    HANDLE m_requestEvent;
    volatile bool m_listChanged = false;
    volatile DWORD m_serviceThreadId = 0;
};

// The service's answer to a data query: for 0x1000010 the 7 bytes "3.01EN" with the zero byte
// in out and 1; any other code 0 and no data.
uint32_t GetServiceInfoText(uint32_t code, LByteBuffer& out);
