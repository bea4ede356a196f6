#include "quarn/web/HttpInput.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/net/PlainSocket.h"

#include <algorithm>
#include <cstring>

namespace {

DWORD Remaining(ULONGLONG deadline) {
    ULONGLONG now = GetTickCount64();
    return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

} // namespace

LWaitResult HttpInput::Fill(LJobContext& job, DWORD timeout) {
    if (m_start > 0) {
        memmove(m_buffer, m_buffer + m_start, Buffered());
        m_end -= m_start;
        m_start = 0;
    }
    size_t room = sizeof m_buffer - m_end;
    if (room == 0)
        return kWaitFailed;
    size_t got = 0;
    LWaitResult result;
    if (m_connection.IsTls()) {
        result = m_connection.Receive(job, m_buffer + m_end, room, &got, timeout);
    } else {
        // A plain socket needs no byte count first: one receive takes what is there.
        result = WaitSocketReadable(job, m_connection.socket, timeout);
        if (result == kWaitDone) {
            int n = recv(m_connection.socket, m_buffer + m_end, static_cast<int>(room), 0);
            if (n > 0)
                got = static_cast<size_t>(n);
            else
                result = kWaitFailed; // closed by the peer, or broken
        }
    }
    m_end += got;
    return result;
}

size_t HttpInput::Take(void* out, size_t capacity) {
    size_t n = std::min(capacity, Buffered());
    memcpy(out, m_buffer + m_start, n);
    m_start += n;
    m_consumed += n;
    return n;
}

HttpLineResult HttpInput::ReadLine(LJobContext& job, LByteBuffer& line, size_t maxBytes,
                                   ULONGLONG deadline) {
    line.Clear();
    size_t searched = 0;
    for (;;) {
        const char* start = m_buffer + m_start;
        const char* lf =
            static_cast<const char*>(memchr(start + searched, '\n', Buffered() - searched));
        if (lf) {
            size_t n = static_cast<size_t>(lf - start);
            m_start += n + 1;
            m_consumed += n + 1;
            if (n > 0 && start[n - 1] == '\r')
                --n;
            if (n > maxBytes) {
                line.Terminate();
                return HttpLineResult::TooLong;
            }
            line.Append(start, n);
            line.Terminate();
            return HttpLineResult::Line;
        }
        searched = Buffered();
        // Room for the line, its CR and one byte more shows it is too long.
        if (searched > maxBytes + 1) {
            line.Terminate();
            return HttpLineResult::TooLong;
        }
        DWORD timeout = Remaining(deadline);
        LWaitResult result = timeout == 0 ? kWaitFailed : Fill(job, timeout);
        if (result == kWaitCancelled) {
            line.Terminate();
            return HttpLineResult::Cancelled;
        }
        if (result != kWaitDone) {
            bool timedOut = Remaining(deadline) == 0;
            // A line cut off by the peer closing still counts; a time-out never does.
            if (!timedOut && Buffered() > 0) {
                size_t n = Buffered();
                line.Append(m_buffer + m_start, std::min(n, maxBytes));
                m_start = m_end;
                m_consumed += n;
                line.Terminate();
                return n > maxBytes ? HttpLineResult::TooLong : HttpLineResult::Line;
            }
            line.Terminate();
            return timedOut ? HttpLineResult::Timeout : HttpLineResult::Closed;
        }
    }
}

LWaitResult HttpInput::Read(LJobContext& job, void* out, size_t capacity, size_t* count,
                            DWORD timeout) {
    *count = 0;
    if (capacity == 0)
        return kWaitDone;
    if (Buffered() == 0) {
        LWaitResult result = Fill(job, timeout);
        if (result != kWaitDone)
            return result;
    }
    *count = Take(out, capacity);
    return kWaitDone;
}

LWaitResult HttpInput::ReadExact(LJobContext& job, void* out, size_t n, ULONGLONG deadline) {
    char* bytes = static_cast<char*>(out);
    size_t done = Take(bytes, n);
    while (done < n) {
        DWORD timeout = Remaining(deadline);
        if (timeout == 0)
            return kWaitFailed;
        size_t got = 0;
        // Large bodies go straight into the caller's memory, not through the buffer.
        LWaitResult result = m_connection.Receive(job, bytes + done, n - done, &got, timeout);
        if (result != kWaitDone)
            return result;
        done += got;
        m_consumed += got;
    }
    return kWaitDone;
}

LWaitResult HttpInput::Skip(LJobContext& job, int64_t n, ULONGLONG deadline) {
    while (n > 0) {
        if (Buffered() == 0) {
            DWORD timeout = Remaining(deadline);
            LWaitResult result = timeout == 0 ? kWaitFailed : Fill(job, timeout);
            if (result != kWaitDone)
                return result;
        }
        size_t drop = static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(Buffered())));
        m_start += drop;
        m_consumed += drop;
        n -= static_cast<int64_t>(drop);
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
