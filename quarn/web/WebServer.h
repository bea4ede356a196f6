#pragma once
// The service's web server: the listener on the configured port, one connection thread per
// accepted browser connection, and the start, restart and stop with their log lines.

#include "quarn/web/LTCPListener.h" // winsock2.h before windows.h
#include "quarn/threads/LThread.h"
#include "quarn/web/BusyAnswerer.h"
#include "quarn/web/LWebServerInterface.h"
#include "quarn/web/PeerSlots.h"
#include "quarn/web/StaticFileCache.h"

#include <cstdint>

class WebServer;

// Keeps public access (port mapping, address checks) up to date while the server runs;
// attached by the web-access settings code. Without one nothing runs.
class LPublicAccessKeeper {
public:
    virtual ~LPublicAccessKeeper() = default;
    virtual void StartKeeping(int priority) = 0;
    virtual void StopKeeping() = 0;
};
void SetPublicAccessKeeper(LPublicAccessKeeper* keeper);

class WebListener : public LTCPListener {
public:
    explicit WebListener(WebServer& server) : m_server(server) {}

protected:
    void OnAccept(SOCKET& holder) override;
    void OnBindFailed() override;
    void OnListening() override;

private:
    WebServer& m_server;
};

struct WebServerOptions {
    // The folder of the static files; null: "Web" below the data root (made when missing),
    // refreshed at each start from the "Web" folder beside the program.
    const wchar_t* webFolder = nullptr;
    // Connections served at once; one more is answered 503 and closed.
    size_t maxConnections = 100;
    // Connections served at once for one client address; one more is answered 503 and
    // closed, so that one peer never holds the slots of the others.
    size_t maxConnectionsPerPeer = 16;
    DWORD retryDelayMs = LTCPListener::kDefaultRetryDelayMs;
    // Registers the page table before the first start (the service's web server).
    bool registerPages = true;
};

class WebServer : public LWebServerInterface {
public:
    explicit WebServer(const WebServerOptions& options = WebServerOptions());
    ~WebServer() override;
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Slot 0: registers the pages (once, when the options say so), then StartListening.
    void Start() override;
    void Restart() override;
    void Stop() override;
    // Starts the public-access keeper when WebServer\PublicEnabled is on, and the listener
    // when WebServer\Enabled is on.
    void StartListening();

    bool IsListenerRunning() const { return m_listener.IsRunning(); }
    bool BindFailed() const { return m_bindFailed; }
    const wchar_t* WebFolder() const { return m_webFolder; }
    // The last accepted peer as "%d.%d.%d.%d".
    void GetLastPeerText(wchar_t* out32);
    size_t ConnectionCount() { return m_connections.Count(); }
    size_t PeerConnectionCount(uint32_t hostOrderAddress) {
        return m_peerSlots.Held(hostOrderAddress);
    }

protected:
    // The settings; tests override them instead of writing the registry.
    virtual bool IsEnabled();
    virtual bool IsPublicEnabled();
    virtual uint16_t ConfiguredPort();

private:
    friend class WebListener;

    void Accept(SOCKET& holder, const sockaddr_in& peer);
    void RestartListener();

    WebServerOptions m_options;
    WebListener m_listener;
    CRITICAL_SECTION m_lock;
    // Before the connection threads, which hold slots until they go.
    PeerSlots m_peerSlots;
    StaticFileCache m_staticFiles;
    BusyAnswerer m_busy;
    LThreadList m_connections;
    volatile bool m_bindFailed = false;
    bool m_pagesRegistered = false;
    wchar_t m_webFolder[260] = {};
    wchar_t m_peerText[32] = {};
};
