#include "quarn/web/WebServer.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/DataRoot.h"
#include "quarn/install/WebFiles.h"
#include "quarn/log/LLog.h"
#include "quarn/settings/Settings.h"
#include "quarn/web/LWebletConnectionThread.h"
#include "quarn/web/WebHooks.h"
#include "quarn/web/WebServerPort.h"

#include <utility>

namespace {

LPublicAccessKeeper* g_publicAccess = nullptr;
constexpr int kConnectionSendBufferBytes = 262144;

void LogServerLine(const wchar_t* what) {
    LogPrintf(L"%s (%s)", what, L"Non-secure");
}

} // namespace

void SetPublicAccessKeeper(LPublicAccessKeeper* keeper) {
    g_publicAccess = keeper;
}

void WebListener::OnAccept(SOCKET& holder) {
    m_server.Accept(holder, LastPeer());
}

void WebListener::OnBindFailed() {
    LogErrorPrintf(L"Webserver cannot bind to TCP/IP port.");
    LogErrorPrintf(L"Some other program may be using port %d.", static_cast<int>(Port()));
    m_server.m_bindFailed = true;
}

void WebListener::OnListening() {
    m_server.m_bindFailed = false;
}

WebServer::WebServer(const WebServerOptions& options)
    : m_options(options), m_listener(*this), m_peerSlots(options.maxConnectionsPerPeer) {
    InitializeCriticalSection(&m_lock);
    if (options.webFolder)
        CopyStringW(options.webFolder, m_webFolder, 260);
    else
        GetDataSubFolder(m_webFolder, L"Web");
    m_listener.SetRetryDelay(options.retryDelayMs);
}

WebServer::~WebServer() {
    m_connections.SignalStopAll();
    m_listener.Stop();
    m_busy.Stop();
    m_connections.StopAndDeleteAll();
    if (g_publicAccess)
        g_publicAccess->StopKeeping();
    DeleteCriticalSection(&m_lock);
}

bool WebServer::IsEnabled() {
    return ReadSettingBool(L"WebServer", L"Enabled", false);
}

bool WebServer::IsPublicEnabled() {
    return ReadSettingBool(L"WebServer", L"PublicEnabled", false);
}

uint16_t WebServer::ConfiguredPort() {
    return GetWebServerPort();
}

void WebServer::Start() {
    // The service's own folder: files missing there or older than the program's copies are
    // brought in, so an installation serves the pages' scripts and styles of its version.
    wchar_t programWeb[260];
    if (!m_options.webFolder && GetProgramWebFolder(programWeb))
        RefreshWebFiles(programWeb, m_webFolder);
    if (m_options.registerPages && !m_pagesRegistered) {
        if (LWebPageTable* pages = WebPageTable())
            pages->RegisterPages();
        m_pagesRegistered = true;
    }
    StartListening();
}

void WebServer::RestartListener() {
    m_listener.Stop();
    m_listener.SetPort(ConfiguredPort());
    m_listener.Start(THREAD_PRIORITY_NORMAL);
}

void WebServer::StartListening() {
    if (IsPublicEnabled() && g_publicAccess)
        g_publicAccess->StartKeeping(THREAD_PRIORITY_LOWEST);
    if (IsEnabled()) {
        LogServerLine(L"Starting web server");
        RestartListener();
    }
}

void WebServer::Restart() {
    if (IsEnabled()) {
        LogServerLine(m_listener.IsRunning() ? L"Restarting web server" : L"Starting web server");
        RestartListener();
    } else if (m_listener.IsRunning()) {
        LogServerLine(L"Stopping web server");
        m_listener.Stop();
    }
}

void WebServer::Stop() {
    if (m_listener.IsRunning())
        LogServerLine(L"Stopping web server");
    m_connections.SignalStopAll();
    m_listener.Stop();
    m_busy.Stop();
    m_connections.StopAndDeleteAll();
}

void WebServer::GetLastPeerText(wchar_t* out32) {
    EnterCriticalSection(&m_lock);
    CopyStringW(m_peerText, out32, 32);
    LeaveCriticalSection(&m_lock);
}

void WebServer::Accept(SOCKET& holder, const sockaddr_in& peer) {
    uint32_t address = peer.sin_addr.s_addr;
    // Past either cap a browser gets a short answer instead of a thread of its own, and the
    // listener does not wait for it.
    PeerSlot slot = m_peerSlots.Take(ntohl(address));
    if (!slot.IsHeld() || m_connections.Count() >= m_options.maxConnections) {
        m_busy.Answer(holder);
        holder = INVALID_SOCKET;
        return;
    }
    // Answers go out in one send each, but a static file larger than the send buffer takes
    // several; without Nagle's rule none waits for the browser's delayed acknowledgement.
    BOOL noDelay = TRUE;
    setsockopt(holder, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
               sizeof noDelay);
    // The listening socket's 32 KiB send buffer passes to every connection; a kept file of up
    // to 256 KiB then needs several sends with a wait for room between them (measured with
    // wrk, 64 KiB file: 0.7x of a plain blocking server with it, 1.8x without).
    int sendBuffer = kConnectionSendBufferBytes;
    setsockopt(holder, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&sendBuffer),
               sizeof sendBuffer);
    auto* thread = new LWebletConnectionThread(holder, ntohl(address), m_webFolder, &m_staticFiles,
                                               std::move(slot));
    holder = INVALID_SOCKET;
    m_connections.StartThread(thread);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&address);
    EnterCriticalSection(&m_lock);
    FormatStringW(m_peerText, 32, L"%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
    LeaveCriticalSection(&m_lock);
}
