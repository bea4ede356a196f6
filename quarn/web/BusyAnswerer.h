#pragma once
// Answers the connections the web server will not serve (too many at once, or too many from
// one address) with a short 503 on a thread of its own, so the listener goes straight back to
// accepting. Each socket gets the answer, its sending side shut, and what the peer still
// sends read and dropped for at most 200 ms before it is closed (a close with unread bytes
// resets the connection and can destroy the answer).

#include <winsock2.h> // before windows.h

#include "quarn/threads/LThread.h"

#include <vector>

class BusyAnswerer : public LThread {
public:
    // Sockets answered at once; past that a socket is answered and closed on the spot.
    static constexpr size_t kMaxPending = 64;
    static constexpr DWORD kDrainMs = 200;

    BusyAnswerer();
    ~BusyAnswerer() override;

    // Takes the (non-blocking) socket and answers it; starts the thread when needed.
    void Answer(SOCKET socket);

protected:
    void Run() override;

private:
    struct Pending {
        SOCKET socket;
        ULONGLONG deadline;
        size_t drained;
    };
    // Moves the sockets handed over since the last round into the working list.
    void TakeIncoming(std::vector<Pending>& working);
    // One select over the working list (at most 20 ms); closes the finished sockets.
    void DrainRound(std::vector<Pending>& working);

    CRITICAL_SECTION m_lock;
    HANDLE m_wake; // auto-reset: something was handed over
    std::vector<SOCKET> m_incoming;
    size_t m_pending = 0; // handed over and not closed yet
};
