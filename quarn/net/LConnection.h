#pragma once
// A network connection that may carry TLS: the SMTP client connects it and starts TLS on it
// after STARTTLS; the HTTP server wraps each accepted socket in one and uses it plain. One
// thread uses a connection at a time. Results: 0 done, 1 cancelled, 2 failed or timed out.

#include <winsock2.h> // before windows.h

#include "quarn/net/ssl/LOpenSslBinding.h"
#include "quarn/threads/LJobContext.h"

#include <cstddef>

struct AddressList;
class LByteBuffer;

// The TLS handshake's bound; it checks for cancellation every 200 ms.
constexpr DWORD kTlsHandshakeTimeout = 30000;

struct LConnection {
    LConnection() = default;
    explicit LConnection(SOCKET accepted) : socket(accepted) {}
    LConnection(const LConnection&) = delete;
    LConnection& operator=(const LConnection&) = delete;
    ~LConnection() { Close(); }

    LWaitResult Send(LJobContext& job, const void* bytes, size_t length, DWORD timeout);
    LWaitResult WaitReadable(LJobContext& job, DWORD timeout);
    // What is available, at most capacity bytes; a peer that closed gives 2.
    LWaitResult Receive(LJobContext& job, void* buffer, size_t capacity, size_t* count,
                        DWORD timeout);
    LWaitResult ReceiveExact(LJobContext& job, void* buffer, size_t n, DWORD timeout);
    // Copies what is available without consuming it.
    LWaitResult Peek(LJobContext& job, void* buffer, size_t capacity, size_t* count, DWORD timeout);
    // One line up to and including its LF (at most maxLength bytes are kept, the rest of an
    // over-long line is consumed). A line cut off by the peer closing still counts when part
    // of it arrived.
    LWaitResult ReceiveLine(LJobContext& job, LByteBuffer& line, size_t maxLength, DWORD timeout);
    // Client handshake on the connected socket. The peer's certificate must chain to the
    // Windows "ROOT" store and name hostName, which is also sent as SNI (unless it is an
    // address). False when the library is missing, the peer is refused, the handshake runs
    // past kTlsHandshakeTimeout or the job is cancelled.
    bool StartTlsClient(LJobContext& job, const wchar_t* hostName);
    void Close();

    bool IsOpen() const { return socket != INVALID_SOCKET; }
    bool IsTls() const { return tls != nullptr; }

    SSL* tls = nullptr;
    SSL_CTX* tlsContext = nullptr; // process-wide; never freed here
    SOCKET socket = INVALID_SOCKET;
};

// Connects with the fixed SMTP limit of 30,000 ms; a socket held before is closed first.
LWaitResult ConnectSmtpSocket(LJobContext& job, LConnection& connection,
                              const sockaddr_in& address);
// The addresses in order with the list's port: the first result that is not 2 (2 when all
// fail or the list is empty).
LWaitResult ConnectToAddressList(const AddressList& list, LJobContext& job,
                                 LConnection& connection);
