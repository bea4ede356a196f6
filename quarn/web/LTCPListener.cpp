#include "quarn/web/LTCPListener.h"

#include "quarn/log/LLog.h"
#include "quarn/net/NetAddress.h"
#include "quarn/web/AcceptErrors.h"

namespace {

class SocketHolder {
public:
    explicit SocketHolder(SOCKET socket) : m_socket(socket) {}
    ~SocketHolder() {
        if (m_socket != INVALID_SOCKET)
            closesocket(m_socket);
    }
    SocketHolder(const SocketHolder&) = delete;
    SocketHolder& operator=(const SocketHolder&) = delete;
    SOCKET& Get() { return m_socket; }

private:
    SOCKET m_socket;
};

} // namespace

LTCPListener::LTCPListener() : LThread("LTCPListener") {}

LTCPListener::~LTCPListener() {
    Stop();
}

// The thread's breadcrumb "LTCPListener" is its name, registered by the thread base.
void LTCPListener::Run() {
    ListenLoop();
}

void LTCPListener::AdoptSocket(SOCKET& holder, SOCKET accepted) {
    u_long nonBlocking = 1;
    ioctlsocket(accepted, FIONBIO, &nonBlocking);
    if (holder != INVALID_SOCKET)
        closesocket(holder);
    holder = accepted;
}

void LTCPListener::ListenLoop() {
    EnsureWinsock();
    WSAEVENT event = WSACreateEvent();
    for (;;) {
        ListenOnce(event);
        if (Sleep(m_retryDelayMs) == kWaitCancelled)
            break;
    }
    WSACloseEvent(event);
}

void LTCPListener::ListenOnce(WSAEVENT event) {
    SocketHolder listening(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    SOCKET s = listening.Get();
    if (s == INVALID_SOCKET)
        return;
    int sendBuffer = 32768;
    setsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&sendBuffer),
               sizeof sendBuffer);
    // Nobody else may bind the same port while we listen on it.
    BOOL exclusive = TRUE;
    setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
               sizeof exclusive);
    u_long nonBlocking = 1;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(m_port);
    if (bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (WSAGetLastError() == WSAEADDRINUSE)
            OnBindFailed();
        return;
    }
    if (listen(s, 50) != 0)
        return;
    OnListening();
    WSAEventSelect(s, event, FD_ACCEPT | FD_CLOSE);
    while (!IsCancelled()) {
        WSAResetEvent(event);
        int peerLength = sizeof m_peer;
        SOCKET accepted = accept(s, reinterpret_cast<sockaddr*>(&m_peer), &peerLength);
        if (accepted == INVALID_SOCKET) {
            int error = WSAGetLastError();
            if (error == WSAEWOULDBLOCK) {
                if (WaitForConnection(event, kAcceptWaitMs) == kWaitCancelled)
                    break;
                continue;
            }
            AcceptErrorKind kind = ClassifyAcceptError(error);
            if (kind == AcceptErrorKind::OneConnection)
                continue;
            if (kind == AcceptErrorKind::Resources) {
                if (Sleep(kAcceptWaitMs) == kWaitCancelled)
                    break;
                continue;
            }
            LogErrorPrintf(L"The listener on port %d stopped accepting connections (error %d).",
                           static_cast<int>(m_port), error);
            break;
        }
        // The accepted socket inherits the listening socket's event selection.
        WSAEventSelect(accepted, nullptr, 0);
        SocketHolder holder(INVALID_SOCKET);
        AdoptSocket(holder.Get(), accepted);
        OnAccept(holder.Get());
        m_peer = {};
    }
}
