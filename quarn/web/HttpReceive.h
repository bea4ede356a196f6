#pragma once
// Reading an HTTP request off a connection without ever taking bytes that belong to what
// follows: each read peeks, then consumes exactly up to its delimiter. A body budget (the
// bytes Content-Length still allows) keeps body reads from running past the body.

#include "quarn/net/LConnection.h"

#include <cstddef>
#include <cstdint>

class LByteBuffer;

// Receives at most capacity bytes up to and including the first byte that is one of the
// delimiters (all available bytes up to capacity when none is there yet), never more than
// *budget when budget is given (it is lowered by the count). A peer that closed gives 2.
LWaitResult ReceiveUntilDelimiter(LConnection& connection, LJobContext& job, char* out,
                                  size_t capacity, const char* delimiters, size_t* count,
                                  DWORD timeout, int64_t* budget = nullptr);

enum class HttpLineResult {
    Line,    // a whole line, or the part before the peer closed
    Closed,  // nothing arrived before the peer closed, or a failure
    Timeout, // the time ran out (also for a line that was under way)
    Cancelled,
    TooLong, // more than the limit without a line feed
};

// One line up to and including its LF into line (terminated, CR LF removed), within the
// deadline (GetTickCount64 time). At most maxBytes bytes; a longer line is refused.
HttpLineResult ReceiveHttpLine(LConnection& connection, LJobContext& job, LByteBuffer& line,
                               size_t maxBytes, ULONGLONG deadline, int64_t* budget = nullptr);

// Exactly n bytes before the deadline (one limit for the whole body, however it trickles in).
LWaitResult ReceiveExactBefore(LConnection& connection, LJobContext& job, void* buffer, size_t n,
                               ULONGLONG deadline);

// Ends the sending side and reads and drops what the peer still sends for a moment (at most
// 200 ms and 64 KiB) before the caller closes: closing with unread bytes resets the
// connection, and the reset can destroy the last answer before the browser has read it.
void DrainBeforeClose(SOCKET socket);
