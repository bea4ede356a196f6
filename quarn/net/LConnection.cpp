#include "quarn/net/LConnection.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/net/NetAddress.h"
#include "quarn/net/PlainSocket.h"

#include <windows.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD kStep = 200;
constexpr DWORD kSmtpConnectTimeout = 30000;

DWORD Remaining(ULONGLONG deadline) {
    ULONGLONG now = GetTickCount64();
    return now >= deadline ? 0 : DWORD(deadline - now);
}

bool IsAddressLiteral(const char* host) {
    in_addr v4;
    in6_addr v6;
    return inet_pton(AF_INET, host, &v4) == 1 || inet_pton(AF_INET6, host, &v6) == 1;
}

int ClampToInt(size_t n) {
    return int(std::min<size_t>(n, 1 << 20));
}

// One recv or SSL_read (SSL_peek, MSG_PEEK when peeking). again: TLS needs more of a record
// (or the call was interrupted) and the caller waits and tries once more.
LWaitResult ReadOnce(LConnection& connection, bool peek, void* buffer, int want, size_t* count,
                     bool* again) {
    *again = false;
    if (!connection.tls) {
        int got = recv(connection.socket, static_cast<char*>(buffer), want, peek ? MSG_PEEK : 0);
        if (got <= 0)
            return kWaitFailed;
        *count = size_t(got);
        return kWaitDone;
    }
    LOpenSslBinding* binding = GetOpenSslBinding();
    int got = peek ? binding->SSL_peek(connection.tls, buffer, want)
                   : binding->SSL_read(connection.tls, buffer, want);
    if (got > 0) {
        *count = size_t(got);
        return kWaitDone;
    }
    int error = binding->SSL_get_error(connection.tls, got);
    *again = error == kSslErrorWantRead || (got == -1 && WSAGetLastError() == WSAEINTR);
    return kWaitFailed;
}

} // namespace

LWaitResult ConnectSmtpSocket(LJobContext& job, LConnection& connection,
                              const sockaddr_in& address) {
    connection.Close();
    return ConnectNonBlocking(job, kSmtpConnectTimeout, address, connection.socket);
}

LWaitResult ConnectToAddressList(const AddressList& list, LJobContext& job,
                                 LConnection& connection) {
    for (uint32_t i = 0; i < list.count && i < 4; ++i) {
        uint32_t address;
        memcpy(&address, list.addresses[i], 4);
        LWaitResult result =
            ConnectSmtpSocket(job, connection, MakeIPv4SocketAddress(address, list.port));
        if (result != kWaitFailed)
            return result;
    }
    return kWaitFailed;
}

LWaitResult LConnection::Send(LJobContext& job, const void* bytes, size_t length, DWORD timeout) {
    if (job.IsCancelled())
        return kWaitCancelled;
    const char* cursor = static_cast<const char*>(bytes);
    ULONGLONG deadline = GetTickCount64() + timeout;
    LOpenSslBinding* binding = tls ? GetOpenSslBinding() : nullptr;
    while (length > 0) {
        int written = tls ? binding->SSL_write(tls, cursor, ClampToInt(length))
                          : send(socket, cursor, ClampToInt(length), 0);
        if (written > 0) {
            cursor += written;
            length -= size_t(written);
            continue;
        }
        if (tls) {
            int error = binding->SSL_get_error(tls, written);
            if (error == kSslErrorWantRead) {
                if (job.Sleep(10) == kWaitCancelled)
                    return kWaitCancelled;
            } else if (error != kSslErrorWantWrite && WSAGetLastError() != WSAEWOULDBLOCK) {
                return kWaitFailed;
            }
        } else if (WSAGetLastError() != WSAEWOULDBLOCK) {
            return kWaitFailed;
        }
        if (Remaining(deadline) == 0)
            return kWaitFailed;
        LWaitResult wait = WaitSocketWritable(job, socket, std::min(kStep, Remaining(deadline)));
        if (wait == kWaitCancelled)
            return kWaitCancelled;
    }
    return kWaitDone;
}

LWaitResult LConnection::WaitReadable(LJobContext& job, DWORD timeout) {
    if (socket == INVALID_SOCKET)
        return kWaitFailed;
    if (tls && GetOpenSslBinding()->SSL_pending(tls) > 0)
        return kWaitDone;
    return WaitSocketReadable(job, socket, timeout);
}

LWaitResult LConnection::Receive(LJobContext& job, void* buffer, size_t capacity, size_t* count,
                                 DWORD timeout) {
    *count = 0;
    if (capacity == 0)
        return kWaitDone;
    ULONGLONG deadline = GetTickCount64() + timeout;
    LOpenSslBinding* binding = tls ? GetOpenSslBinding() : nullptr;
    for (;;) {
        LWaitResult wait = WaitReadable(job, Remaining(deadline));
        if (wait != kWaitDone)
            return wait;
        size_t available = 0;
        int pending = tls ? binding->SSL_pending(tls) : 0;
        if (pending > 0) {
            available = size_t(pending);
        } else {
            u_long waiting = 0;
            if (ioctlsocket(socket, FIONREAD, &waiting) != 0 || waiting == 0)
                return kWaitFailed; // readable with nothing to read: the peer closed
            available = waiting;
        }
        int want = ClampToInt(std::min(available, capacity));
        bool again = false;
        LWaitResult result = ReadOnce(*this, false, buffer, want, count, &again);
        if (!again || Remaining(deadline) == 0)
            return result;
    }
}

LWaitResult LConnection::ReceiveExact(LJobContext& job, void* buffer, size_t n, DWORD timeout) {
    char* bytes = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < n) {
        size_t got = 0;
        LWaitResult result = Receive(job, bytes + done, n - done, &got, timeout);
        if (result != kWaitDone)
            return result;
        done += got;
    }
    return kWaitDone;
}

LWaitResult LConnection::Peek(LJobContext& job, void* buffer, size_t capacity, size_t* count,
                              DWORD timeout) {
    *count = 0;
    if (capacity == 0)
        return kWaitDone;
    ULONGLONG deadline = GetTickCount64() + timeout;
    for (;;) {
        LWaitResult wait = WaitReadable(job, Remaining(deadline));
        if (wait != kWaitDone)
            return wait;
        bool again = false;
        LWaitResult result = ReadOnce(*this, true, buffer, ClampToInt(capacity), count, &again);
        if (!again || Remaining(deadline) == 0) {
            if (result != kWaitDone)
                DrainOpenSslErrors();
            return result;
        }
    }
}

LWaitResult LConnection::ReceiveLine(LJobContext& job, LByteBuffer& line, size_t maxLength,
                                     DWORD timeout) {
    line.Clear();
    bool any = false;
    for (;;) {
        char piece[512];
        size_t peeked = 0;
        LWaitResult result = Peek(job, piece, sizeof(piece), &peeked, timeout);
        if (result != kWaitDone) {
            if (result == kWaitFailed && any)
                break; // the peer closed after part of a line
            line.Terminate();
            return result;
        }
        const char* lf = static_cast<const char*>(memchr(piece, '\n', peeked));
        size_t take = lf ? size_t(lf - piece) + 1 : peeked;
        size_t got = 0;
        result = Receive(job, piece, take, &got, timeout);
        if (result != kWaitDone) {
            line.Terminate();
            return result;
        }
        any = true;
        size_t keep = std::min(got, maxLength > line.Length() ? maxLength - line.Length() : 0);
        line.Append(piece, keep);
        if (got > 0 && piece[got - 1] == '\n')
            break;
    }
    line.Terminate();
    return kWaitDone;
}

bool LConnection::StartTlsClient(LJobContext& job, const wchar_t* hostName) {
    if (socket == INVALID_SOCKET || !InitOpenSsl())
        return false;
    SSL_CTX* context = GetTlsClientContext();
    if (!context)
        return false;
    LOpenSslBinding* binding = GetOpenSslBinding();
    tlsContext = context;
    if (tls) {
        binding->SSL_free(tls);
        tls = nullptr;
    }
    SSL* session = binding->SSL_new(context);
    if (!session)
        return false;
    char host[260];
    if (WideCharToMultiByte(CP_UTF8, 0, hostName ? hostName : L"", -1, host, sizeof(host), nullptr,
                            nullptr) <= 0)
        host[0] = 0;
    bool ok = host[0] && binding->SSL_set_fd(session, socket) == 1 &&
              binding->SSL_set1_host(session, host) == 1 &&
              (IsAddressLiteral(host) || binding->SSL_set_tlsext_host_name(session, host) == 1);
    if (ok) {
        binding->SSL_set_connect_state(session);
        ULONGLONG deadline = GetTickCount64() + kTlsHandshakeTimeout;
        for (;;) {
            int result = binding->SSL_connect(session);
            if (result == 1)
                break;
            int error = binding->SSL_get_error(session, result);
            LWaitResult wait = kWaitFailed;
            DWORD left = std::min(kStep, Remaining(deadline));
            if (left > 0 && error == kSslErrorWantRead)
                wait = WaitSocketReadable(job, socket, left);
            else if (left > 0 && error == kSslErrorWantWrite)
                wait = WaitSocketWritable(job, socket, left);
            if (wait == kWaitCancelled || (wait == kWaitFailed && Remaining(deadline) == 0) ||
                (error != kSslErrorWantRead && error != kSslErrorWantWrite)) {
                ok = false;
                break;
            }
        }
    }
    if (!ok) {
        DrainOpenSslErrors();
        binding->SSL_free(session);
        return false;
    }
    tls = session;
    return true;
}

void LConnection::Close() {
    if (socket == INVALID_SOCKET)
        return;
    if (tls) {
        LOpenSslBinding* binding = GetOpenSslBinding();
        if (binding->SSL_shutdown(tls) == 0)
            binding->SSL_shutdown(tls);
        binding->SSL_free(tls);
        tls = nullptr;
        DrainOpenSslErrors();
    }
    closesocket(socket);
    socket = INVALID_SOCKET;
}
