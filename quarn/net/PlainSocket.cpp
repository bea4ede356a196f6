#include "quarn/net/PlainSocket.h"

#include "quarn/net/NetAddress.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr DWORD kStep = 200;

// Milliseconds left before the deadline (0 when it has passed).
DWORD Remaining(ULONGLONG deadline) {
    ULONGLONG now = GetTickCount64();
    return now >= deadline ? 0 : DWORD(deadline - now);
}

// One select() on one socket: 1 ready, 0 nothing, -1 exception or error.
int SelectOnce(SOCKET socket, bool forWrite, DWORD milliseconds) {
    fd_set ready, failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(socket, &ready);
    FD_SET(socket, &failed);
    timeval wait = {long(milliseconds / 1000), long(milliseconds % 1000) * 1000};
    int n = select(0, forWrite ? nullptr : &ready, forWrite ? &ready : nullptr, &failed, &wait);
    if (n == SOCKET_ERROR)
        return -1;
    if (FD_ISSET(socket, &ready))
        return 1;
    return n > 0 ? -1 : 0;
}

LWaitResult WaitSocket(LJobContext& job, SOCKET socket, bool forWrite, DWORD timeout) {
    if (socket == INVALID_SOCKET)
        return kWaitFailed;
    ULONGLONG deadline = GetTickCount64() + timeout;
    for (;;) {
        if (job.IsCancelled())
            return kWaitCancelled;
        DWORD step = std::min(kStep, Remaining(deadline));
        int ready = SelectOnce(socket, forWrite, step);
        if (ready == 1)
            return kWaitDone;
        if (ready < 0) {
            if (forWrite)
                return kWaitFailed;
            // A read wait on a broken socket ends so that recv reports what happened.
            return kWaitDone;
        }
        if (Remaining(deadline) == 0)
            return job.IsCancelled() ? kWaitCancelled : kWaitFailed;
    }
}

} // namespace

LWaitResult WaitSocketReadable(LJobContext& job, SOCKET socket, DWORD timeout) {
    return WaitSocket(job, socket, false, timeout);
}

LWaitResult WaitSocketWritable(LJobContext& job, SOCKET socket, DWORD timeout) {
    return WaitSocket(job, socket, true, timeout);
}

LWaitResult ConnectNonBlocking(LJobContext& job, DWORD timeout, const sockaddr_in& address,
                               SOCKET& socket) {
    EnsureWinsock();
    if (socket != INVALID_SOCKET) {
        closesocket(socket);
        socket = INVALID_SOCKET;
    }
    if (address.sin_addr.s_addr == INADDR_NONE)
        return kWaitFailed;
    socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (socket == INVALID_SOCKET)
        return kWaitFailed;
    u_long nonBlocking = 1;
    int sendBuffer = 32768;
    ioctlsocket(socket, FIONBIO, &nonBlocking);
    setsockopt(socket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&sendBuffer),
               sizeof(sendBuffer));
    LWaitResult result = kWaitFailed;
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        result = kWaitDone;
    } else if (WSAGetLastError() == WSAEWOULDBLOCK) {
        ULONGLONG deadline = GetTickCount64() + timeout;
        for (;;) {
            int ready = SelectOnce(socket, true, std::min(kStep, Remaining(deadline)));
            if (ready != 0) {
                result = ready == 1 ? kWaitDone : kWaitFailed;
                break;
            }
            if (job.IsCancelled()) {
                result = kWaitCancelled;
                break;
            }
            if (Remaining(deadline) == 0)
                break;
        }
    }
    if (result != kWaitDone) {
        closesocket(socket);
        socket = INVALID_SOCKET;
    }
    return result;
}

LWaitResult ConnectPlainSocket(LJobContext& job, DWORD timeout, const sockaddr_in& address,
                               SOCKET& socket) {
    return ConnectNonBlocking(job, timeout, address, socket);
}

LWaitResult SendAllPlain(LJobContext& job, SOCKET socket, const void* bytes, size_t length,
                         DWORD timeout) {
    const char* cursor = static_cast<const char*>(bytes);
    ULONGLONG deadline = GetTickCount64() + timeout;
    while (length > 0) {
        if (job.IsCancelled())
            return kWaitCancelled;
        int piece = int(std::min<size_t>(length, 1 << 20));
        int sent = send(socket, cursor, piece, 0);
        if (sent > 0) {
            cursor += sent;
            length -= size_t(sent);
            continue;
        }
        if (sent == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK)
            return kWaitFailed;
        LWaitResult wait = WaitSocketWritable(job, socket, Remaining(deadline));
        if (wait != kWaitDone)
            return wait;
    }
    return kWaitDone;
}

LWaitResult WaitPlainReadable(LJobContext& job, SOCKET socket, DWORD timeout) {
    return WaitSocketReadable(job, socket, timeout);
}

LWaitResult ReceivePlain(LJobContext& job, SOCKET socket, void* buffer, size_t n, size_t* count,
                         DWORD timeout) {
    *count = 0;
    LWaitResult wait = WaitSocketReadable(job, socket, timeout);
    if (wait != kWaitDone)
        return wait;
    int got = recv(socket, static_cast<char*>(buffer), int(std::min<size_t>(n, 1 << 20)), 0);
    if (got <= 0)
        return kWaitFailed;
    *count = size_t(got);
    return kWaitDone;
}

LWaitResult ReceiveUpTo(LJobContext& job, SOCKET socket, void* buffer, size_t n, size_t* count,
                        DWORD timeout) {
    *count = 0;
    char* bytes = static_cast<char*>(buffer);
    while (*count < n) {
        size_t got = 0;
        LWaitResult result = ReceivePlain(job, socket, bytes + *count, n - *count, &got, timeout);
        if (result != kWaitDone)
            return result;
        *count += got;
    }
    return kWaitDone;
}

LWaitResult ReceiveUntilClosed(LJobContext& job, SOCKET socket, void* buffer, size_t n,
                               size_t* count, DWORD timeout) {
    LWaitResult result = ReceiveUpTo(job, socket, buffer, n, count, timeout);
    return result == kWaitCancelled ? kWaitCancelled : kWaitDone;
}

LWaitResult ReceivePlainLine(LJobContext& job, SOCKET socket, char* buffer, size_t* count,
                             DWORD timeout) {
    *count = 0;
    LWaitResult wait = WaitSocketReadable(job, socket, timeout);
    if (wait != kWaitDone)
        return wait;
    int peeked = recv(socket, buffer, int(kPlainLinePiece), MSG_PEEK);
    if (peeked <= 0)
        return kWaitFailed;
    int take = peeked;
    for (int i = 0; i < peeked; ++i) {
        if (buffer[i] == '\n') {
            take = i + 1;
            break;
        }
    }
    int got = recv(socket, buffer, take, 0);
    if (got <= 0)
        return kWaitFailed;
    *count = size_t(got);
    return kWaitDone;
}
