#pragma once
// Helpers on a bare non-blocking socket whose handle the caller holds (the HTTP client, the
// reachability and UPnP code). Every wait runs in steps of at most 200 ms and checks the job
// context for cancellation between them. Results: 0 done, 1 cancelled, 2 failed or timed out.

#include <winsock2.h> // before windows.h

#include "quarn/threads/LJobContext.h"

#include <cstddef>

// Creates a non-blocking TCP socket with a 32,768-byte send buffer and connects it. An
// address of 255.255.255.255 fails at once. On failure the socket is closed and set invalid.
LWaitResult ConnectPlainSocket(LJobContext& job, DWORD timeout, const sockaddr_in& address,
                               SOCKET& socket);
LWaitResult SendAllPlain(LJobContext& job, SOCKET socket, const void* bytes, size_t length,
                         DWORD timeout);
LWaitResult WaitPlainReadable(LJobContext& job, SOCKET socket, DWORD timeout);
// Waits, then one recv of at most n bytes; a closed connection is a failure.
LWaitResult ReceivePlain(LJobContext& job, SOCKET socket, void* buffer, size_t n, size_t* count,
                         DWORD timeout);
// Repeats ReceivePlain until n bytes arrived or a receive ends; count tells what arrived.
LWaitResult ReceiveUpTo(LJobContext& job, SOCKET socket, void* buffer, size_t n, size_t* count,
                        DWORD timeout);
// As ReceiveUpTo, but only cancellation is an error: the peer closing (or the time-out) ends
// an HTTP/1.0 body normally with what arrived.
LWaitResult ReceiveUntilClosed(LJobContext& job, SOCKET socket, void* buffer, size_t n,
                               size_t* count, DWORD timeout);
// Peeks at up to 48 bytes and consumes them up to and including the first LF (all of them when
// there is none). The buffer holds at least kPlainLinePiece bytes.
constexpr size_t kPlainLinePiece = 48;
LWaitResult ReceivePlainLine(LJobContext& job, SOCKET socket, char* buffer, size_t* count,
                             DWORD timeout);

// The waits themselves: 0 ready, 1 cancelled, 2 time-out. A failing select() sleeps the step
// instead of ending a readable wait.
LWaitResult WaitSocketReadable(LJobContext& job, SOCKET socket, DWORD timeout);
LWaitResult WaitSocketWritable(LJobContext& job, SOCKET socket, DWORD timeout);

// Creates the non-blocking socket and runs the connect loop: shared with LConnection.
LWaitResult ConnectNonBlocking(LJobContext& job, DWORD timeout, const sockaddr_in& address,
                               SOCKET& socket);
