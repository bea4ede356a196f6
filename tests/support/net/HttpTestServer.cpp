#include "tests/support/net/HttpTestServer.h"

#include <cstdlib>
#include <windows.h>

HttpTestServer::HttpTestServer(bool proxy)
    : m_proxy(proxy), m_server([this](SOCKET s) { Serve(s); }) {}

void HttpTestServer::SetResponse(const std::string& path, const std::string& raw) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_responses[path] = raw;
}

std::vector<std::string> HttpTestServer::RequestLines() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

std::vector<std::string> HttpTestServer::ConnectLines() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_connects;
}

std::string HttpTestServer::LastBody() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lastBody;
}

void HttpTestServer::Serve(SOCKET socket) {
    std::string line;
    if (m_proxy) {
        if (!ReadPeerLine(socket, line))
            return;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_connects.push_back(line);
        }
        while (ReadPeerLine(socket, line) && !line.empty()) {
        }
        SendPeerText(socket, "HTTP/1.0 200 Connection established\r\nProxy-Agent: test\r\n\r\n");
    }
    std::string request;
    if (!ReadPeerLine(socket, request))
        return;
    size_t contentLength = 0;
    while (ReadPeerLine(socket, line) && !line.empty()) {
        if (_strnicmp(line.c_str(), "Content-Length:", 15) == 0)
            contentLength = size_t(atoi(line.c_str() + 15));
    }
    std::string body(contentLength, '\0');
    size_t got = 0;
    while (got < contentLength) {
        int n = recv(socket, &body[got], int(contentLength - got), 0);
        if (n <= 0)
            break;
        got += size_t(n);
    }
    std::string raw = "HTTP/1.0 404 Not Found\r\n\r\n";
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_requests.push_back(request);
        m_lastBody = body.substr(0, got);
        size_t first = request.find(' ');
        size_t second = request.find(' ', first + 1);
        std::string path = request.substr(first + 1, second - first - 1);
        auto found = m_responses.find(path);
        if (found != m_responses.end())
            raw = found->second;
    }
    SendPeerText(socket, raw);
    if (m_holdOpenMs > 0)
        Sleep(DWORD(m_holdOpenMs));
    shutdown(socket, SD_SEND);
}
