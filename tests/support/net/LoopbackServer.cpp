#include "tests/support/net/LoopbackServer.h"

#include <ws2tcpip.h>

namespace {

SOCKET ListenOnLoopback(int* port) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listener, 16);
    int size = sizeof(address);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    *port = ntohs(address.sin_port);
    return listener;
}

} // namespace

LoopbackServer::LoopbackServer(Handler handler) : m_handler(std::move(handler)) {
    m_listener = ListenOnLoopback(&m_port);
    m_acceptThread = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    m_stopping = true;
    closesocket(m_listener);
    m_acceptThread.join();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (SOCKET s : m_sockets)
            shutdown(s, SD_BOTH);
    }
    for (std::thread& t : m_connections)
        t.join();
}

std::string LoopbackServer::HostText() const {
    return "127.0.0.1:" + std::to_string(m_port);
}

std::wstring LoopbackServer::HostTextW() const {
    return L"127.0.0.1:" + std::to_wstring(m_port);
}

void LoopbackServer::AcceptLoop() {
    for (;;) {
        SOCKET accepted = accept(m_listener, nullptr, nullptr);
        if (accepted == INVALID_SOCKET)
            return;
        if (m_stopping) {
            closesocket(accepted);
            return;
        }
        ++m_accepted;
        std::lock_guard<std::mutex> guard(m_lock);
        m_sockets.push_back(accepted);
        m_connections.emplace_back([this, accepted] {
            m_handler(accepted);
            closesocket(accepted);
        });
    }
}

bool ReadPeerLine(SOCKET socket, std::string& line) {
    line.clear();
    char c;
    for (;;) {
        int n = recv(socket, &c, 1, 0);
        if (n <= 0)
            return !line.empty();
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        line.push_back(c);
    }
}

bool SendPeerText(SOCKET socket, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        int n = send(socket, text.data() + done, int(text.size() - done), 0);
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

int FreeLoopbackPort() {
    int port = 0;
    SOCKET s = ListenOnLoopback(&port);
    closesocket(s);
    return port;
}
