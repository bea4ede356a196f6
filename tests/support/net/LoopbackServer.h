#pragma once
// Test peers on 127.0.0.1: a listening socket on a free port whose accepted connections are
// handed, one thread each, to a handler written with plain blocking Winsock calls.

#include <winsock2.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
public:
    using Handler = std::function<void(SOCKET)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return m_port; }
    // "127.0.0.1:<port>".
    std::string HostText() const;
    std::wstring HostTextW() const;
    int Accepted() const { return m_accepted; }

private:
    void AcceptLoop();

    Handler m_handler;
    SOCKET m_listener = INVALID_SOCKET;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_accepted{0};
    std::thread m_acceptThread;
    std::mutex m_lock;
    std::vector<std::thread> m_connections;
    std::vector<SOCKET> m_sockets;
};

// Blocking helpers for the peers' handlers.
bool ReadPeerLine(SOCKET socket, std::string& line); // without CR LF; false when closed
bool SendPeerText(SOCKET socket, const std::string& text);
// A free loopback port (bound and released at once).
int FreeLoopbackPort();
