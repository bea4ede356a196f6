#pragma once
// A loopback HTTP/1.0 server for tests: raw responses by request path, every request line
// recorded. With proxy set it first expects "CONNECT host:port", answers 200 and then serves
// the tunnelled request itself.

#include "tests/support/net/LoopbackServer.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class HttpTestServer {
public:
    explicit HttpTestServer(bool proxy = false);

    // The raw bytes sent for a path (status line, headers, body); unknown paths get a 404.
    void SetResponse(const std::string& path, const std::string& raw);
    // After sending, the connection stays open this long before it closes (0: at once).
    void SetHoldOpenMs(int ms) { m_holdOpenMs = ms; }

    int Port() const { return m_server.Port(); }
    std::string HostText() const { return m_server.HostText(); }
    std::vector<std::string> RequestLines();
    std::vector<std::string> ConnectLines();
    std::string LastBody();

private:
    void Serve(SOCKET socket);

    bool m_proxy;
    int m_holdOpenMs = 0;
    std::mutex m_lock;
    std::map<std::string, std::string> m_responses;
    std::vector<std::string> m_requests;
    std::vector<std::string> m_connects;
    std::string m_lastBody;
    LoopbackServer m_server;
};
