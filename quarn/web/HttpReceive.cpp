#include "quarn/web/HttpReceive.h"

#include "quarn/base/LByteBuffer.h"

#include <algorithm>
#include <cstring>

namespace {

// Peeks larger than the request line's 48 bytes cost nothing extra: what is taken is still cut
// at the delimiter.
constexpr size_t kPeekBytes = 1024;

DWORD Remaining(ULONGLONG deadline) {
    ULONGLONG now = GetTickCount64();
    return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

} // namespace

LWaitResult ReceiveUntilDelimiter(LConnection& connection, LJobContext& job, char* out,
                                  size_t capacity, const char* delimiters, size_t* count,
                                  DWORD timeout, int64_t* budget) {
    *count = 0;
    size_t want = std::min(capacity, kPeekBytes);
    if (budget)
        want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(want), *budget));
    if (want == 0)
        return kWaitFailed;
    size_t peeked = 0;
    LWaitResult result = connection.Peek(job, out, want, &peeked, timeout);
    if (result != kWaitDone)
        return result;
    size_t take = peeked;
    for (size_t i = 0; i < peeked; ++i) {
        if (out[i] && strchr(delimiters, out[i])) {
            take = i + 1;
            break;
        }
    }
    result = connection.ReceiveExact(job, out, take, timeout);
    if (result != kWaitDone)
        return result;
    *count = take;
    if (budget)
        *budget -= static_cast<int64_t>(take);
    return kWaitDone;
}

HttpLineResult ReceiveHttpLine(LConnection& connection, LJobContext& job, LByteBuffer& line,
                               size_t maxBytes, ULONGLONG deadline, int64_t* budget) {
    line.Clear();
    char piece[kPeekBytes];
    for (;;) {
        DWORD timeout = Remaining(deadline);
        if (timeout == 0) {
            line.Terminate();
            return HttpLineResult::Timeout;
        }
        if (line.Length() > maxBytes) {
            line.Terminate();
            return HttpLineResult::TooLong;
        }
        size_t room = std::min(sizeof piece, maxBytes + 1 - line.Length());
        size_t got = 0;
        LWaitResult result =
            ReceiveUntilDelimiter(connection, job, piece, room, "\n", &got, timeout, budget);
        if (result == kWaitCancelled) {
            line.Terminate();
            return HttpLineResult::Cancelled;
        }
        if (result != kWaitDone) {
            line.Terminate();
            // A line cut off by the peer closing still counts; a time-out never does.
            if (line.Length() > 0 && Remaining(deadline) > 0)
                break;
            return line.Length() == 0 && Remaining(deadline) > 0 ? HttpLineResult::Closed
                                                                 : HttpLineResult::Timeout;
        }
        line.Append(piece, got);
        if (got > 0 && piece[got - 1] == '\n')
            break;
    }
    size_t n = line.Length();
    if (n > maxBytes + 2 || (n > maxBytes && line.Data()[n - 1] != '\n')) {
        line.Terminate();
        return HttpLineResult::TooLong;
    }
    while (n > 0 && (line.Data()[n - 1] == '\n' || line.Data()[n - 1] == '\r'))
        --n;
    line.Truncate(n);
    line.Terminate();
    return HttpLineResult::Line;
}

LWaitResult ReceiveExactBefore(LConnection& connection, LJobContext& job, void* buffer, size_t n,
                               ULONGLONG deadline) {
    char* bytes = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < n) {
        DWORD timeout = Remaining(deadline);
        if (timeout == 0)
            return kWaitFailed;
        size_t got = 0;
        LWaitResult result = connection.Receive(job, bytes + done, n - done, &got, timeout);
        if (result != kWaitDone)
            return result;
        done += got;
    }
    return kWaitDone;
}

void DrainBeforeClose(SOCKET socket) {
    if (socket == INVALID_SOCKET)
        return;
    shutdown(socket, SD_SEND);
    ULONGLONG deadline = GetTickCount64() + 200;
    size_t drained = 0;
    while (GetTickCount64() < deadline && drained < 65536) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(socket, &readable);
        timeval step = {0, 20000};
        if (select(0, &readable, nullptr, nullptr, &step) <= 0)
            continue;
        char scratch[4096];
        int got = recv(socket, scratch, sizeof scratch, 0);
        if (got == 0 || (got < 0 && WSAGetLastError() != WSAEWOULDBLOCK))
            break; // the peer closed too, or the connection is gone
        if (got > 0)
            drained += static_cast<size_t>(got);
    }
}
