#include "tests/support/web/RawHttpClient.h"

#include <windows.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return text;
}

} // namespace

std::string RawHttpResponse::Header(const std::string& name) const {
    std::string wanted = Lower(name) + ":";
    std::istringstream lines(head);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (Lower(line.substr(0, wanted.size())) == wanted) {
            size_t start = line.find_first_not_of(' ', wanted.size());
            return start == std::string::npos ? "" : line.substr(start);
        }
    }
    return "";
}

bool RawHttpClient::Connect(int port, const char* fromAddress) {
    Close();
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (fromAddress) {
        sockaddr_in local = {};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, fromAddress, &local.sin_addr);
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            Close();
            return false;
        }
    }
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        Close();
        return false;
    }
    return true;
}

bool RawHttpClient::Send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        int n = send(m_socket, bytes.data() + done,
                     static_cast<int>(std::min<size_t>(bytes.size() - done, 1 << 20)), 0);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool RawHttpClient::Fill(size_t n, DWORD timeoutMs, bool* closed) {
    ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (m_pending.size() < n) {
        ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(m_socket, &readable);
        DWORD left = static_cast<DWORD>(deadline - now);
        timeval wait = {static_cast<long>(left / 1000), static_cast<long>(left % 1000) * 1000};
        if (select(0, &readable, nullptr, nullptr, &wait) <= 0)
            continue;
        char buffer[65536];
        int got = recv(m_socket, buffer, sizeof buffer, 0);
        if (got <= 0) {
            *closed = true;
            return false;
        }
        m_pending.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

RawHttpResponse RawHttpClient::Read(DWORD timeoutMs) {
    RawHttpResponse response;
    size_t end;
    while ((end = m_pending.find("\r\n\r\n")) == std::string::npos) {
        if (!Fill(m_pending.size() + 1, timeoutMs, &response.closed))
            return response;
    }
    response.head = m_pending.substr(0, end + 2);
    m_pending.erase(0, end + 4);
    sscanf(response.head.c_str(), "HTTP/%*d.%*d %d", &response.status);
    std::string length = response.Header("Content-Length");
    if (!length.empty()) {
        size_t n = std::stoull(length);
        Fill(n, timeoutMs, &response.closed);
        response.body = m_pending.substr(0, std::min(n, m_pending.size()));
        m_pending.erase(0, response.body.size());
    } else if (Lower(response.Header("Connection")).find("close") != std::string::npos) {
        Fill(SIZE_MAX, timeoutMs, &response.closed);
        response.body = m_pending;
        m_pending.clear();
    }
    if (!response.closed && m_pending.empty()) {
        // A close right behind the response belongs to it.
        u_long nonBlocking = 1;
        ioctlsocket(m_socket, FIONBIO, &nonBlocking);
        char probe;
        int got = recv(m_socket, &probe, 1, MSG_PEEK);
        if (got == 0)
            response.closed = true;
        nonBlocking = 0;
        ioctlsocket(m_socket, FIONBIO, &nonBlocking);
    }
    return response;
}

bool RawHttpClient::WaitClosed(DWORD timeoutMs) {
    bool closed = false;
    Fill(SIZE_MAX, timeoutMs, &closed);
    return closed;
}

void RawHttpClient::Close() {
    if (m_socket != INVALID_SOCKET)
        closesocket(m_socket);
    m_socket = INVALID_SOCKET;
    m_pending.clear();
}

std::string GetRequest(const std::string& path, const std::string& headers,
                       const std::string& version) {
    return "GET " + path + " " + version + "\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}
