#pragma once
// A blocking HTTP client on a raw loopback socket, for server tests that must see exactly what
// goes over the wire (several requests on one connection, half-sent headers, early closes).

#include <winsock2.h>

#include <string>

struct RawHttpResponse {
    int status = 0;   // 0 when no status line arrived
    std::string head; // the status line and headers, up to the empty line
    std::string body;
    bool closed = false; // the server closed the connection after this response

    // The value of the first header of that name (case-insensitive), or "".
    std::string Header(const std::string& name) const;
};

class RawHttpClient {
public:
    RawHttpClient() = default;
    ~RawHttpClient() { Close(); }
    RawHttpClient(const RawHttpClient&) = delete;
    RawHttpClient& operator=(const RawHttpClient&) = delete;

    // fromAddress: the loopback address to connect from ("127.0.0.2" plays a second peer).
    bool Connect(int port, const char* fromAddress = nullptr);
    bool Send(const std::string& bytes);
    // One response: the header block, then Content-Length bytes of body (or everything up to
    // the close when there is no length and the server says "Connection: close").
    RawHttpResponse Read(DWORD timeoutMs = 10000);
    // The server closed the connection (a read returns end of file) within the time.
    bool WaitClosed(DWORD timeoutMs);
    void Close();
    SOCKET Socket() const { return m_socket; }

private:
    // Fills the pending buffer with at least n bytes; false on close or time-out.
    bool Fill(size_t n, DWORD timeoutMs, bool* closed);

    SOCKET m_socket = INVALID_SOCKET;
    std::string m_pending;
};

// GET of a path with the given extra header lines (each ending in CR LF), HTTP/1.1.
std::string GetRequest(const std::string& path, const std::string& headers = "",
                       const std::string& version = "HTTP/1.1");
