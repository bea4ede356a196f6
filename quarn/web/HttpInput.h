#pragma once
// The receiving side of one browser connection: one buffer for the whole connection, filled by
// one receive of whatever the socket holds, from which request lines, header lines and body
// bytes are cut in memory. Bytes that belong to a following request stay in the buffer for it,
// so nothing is ever read twice or lost between requests.

#include "quarn/net/LConnection.h"

#include <cstddef>
#include <cstdint>

class LByteBuffer;

enum class HttpLineResult {
    Line,    // a whole line, or the part before the peer closed
    Closed,  // nothing arrived before the peer closed, or a failure
    Timeout, // the time ran out (also for a line that was under way)
    Cancelled,
    TooLong, // more than the limit without a line feed
};

class HttpInput {
public:
    // More than the longest line the server accepts (8,192 bytes and its CR LF).
    static constexpr size_t kBufferBytes = 16384;

    explicit HttpInput(LConnection& connection) : m_connection(connection) {}
    HttpInput(const HttpInput&) = delete;
    HttpInput& operator=(const HttpInput&) = delete;

    // One line up to and including its LF into line (terminated, CR LF removed), within the
    // deadline (GetTickCount64 time). A line of more than maxBytes bytes is refused.
    HttpLineResult ReadLine(LJobContext& job, LByteBuffer& line, size_t maxBytes,
                            ULONGLONG deadline);
    // What the buffer holds, at most capacity bytes; when it is empty, one receive within the
    // time. A peer that closed gives 2.
    LWaitResult Read(LJobContext& job, void* out, size_t capacity, size_t* count, DWORD timeout);
    // Exactly n bytes before the deadline (one limit however the body trickles in).
    LWaitResult ReadExact(LJobContext& job, void* out, size_t n, ULONGLONG deadline);
    // Reads and drops n bytes before the deadline.
    LWaitResult Skip(LJobContext& job, int64_t n, ULONGLONG deadline);
    // All bytes handed out so far (lines with their line ends): tells whether a page read
    // the whole body it was sent.
    uint64_t Consumed() const { return m_consumed; }

private:
    size_t Buffered() const { return m_end - m_start; }
    // Moves what is left to the front, then receives once into the free room.
    LWaitResult Fill(LJobContext& job, DWORD timeout);
    size_t Take(void* out, size_t capacity);

    LConnection& m_connection;
    char m_buffer[kBufferBytes];
    size_t m_start = 0;
    size_t m_end = 0;
    uint64_t m_consumed = 0;
};

// Ends the sending side and reads and drops what the peer still sends for a moment (at most
// 200 ms and 64 KiB) before the caller closes: closing with unread bytes resets the
// connection, and the reset can destroy the last answer before the browser has read it.
void DrainBeforeClose(SOCKET socket);
