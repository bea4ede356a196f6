#include "quarn/web/BusyAnswerer.h"

#include "quarn/web/HttpAnswers.h"

namespace {

constexpr size_t kMaxDrainBytes = 65536;

void SendBusy(SOCKET socket) {
    // One small send into an empty send buffer: it does not block.
    send(socket, kHttpBusy, sizeof kHttpBusy - 1, 0);
    shutdown(socket, SD_SEND);
}

} // namespace

BusyAnswerer::BusyAnswerer() : LThread("WebBusy") {
    InitializeCriticalSection(&m_lock);
    m_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

BusyAnswerer::~BusyAnswerer() {
    Stop();
    for (SOCKET socket : m_incoming)
        closesocket(socket);
    CloseHandle(m_wake);
    DeleteCriticalSection(&m_lock);
}

void BusyAnswerer::Answer(SOCKET socket) {
    SendBusy(socket);
    EnterCriticalSection(&m_lock);
    bool room = m_pending < kMaxPending;
    if (room) {
        m_incoming.push_back(socket);
        ++m_pending;
    }
    LeaveCriticalSection(&m_lock);
    if (!room) {
        closesocket(socket);
        return;
    }
    if (!IsRunning())
        Start();
    SetEvent(m_wake);
}

void BusyAnswerer::TakeIncoming(std::vector<Pending>& working) {
    EnterCriticalSection(&m_lock);
    ULONGLONG deadline = GetTickCount64() + kDrainMs;
    for (SOCKET socket : m_incoming)
        working.push_back({socket, deadline, 0});
    m_incoming.clear();
    LeaveCriticalSection(&m_lock);
}

void BusyAnswerer::DrainRound(std::vector<Pending>& working) {
    fd_set readable;
    FD_ZERO(&readable);
    for (const Pending& pending : working)
        FD_SET(pending.socket, &readable);
    timeval step = {0, 20000};
    if (select(0, &readable, nullptr, nullptr, &step) < 0)
        FD_ZERO(&readable);
    ULONGLONG now = GetTickCount64();
    size_t kept = 0;
    for (Pending& pending : working) {
        bool done = now >= pending.deadline;
        if (!done && FD_ISSET(pending.socket, &readable)) {
            char scratch[4096];
            int got = recv(pending.socket, scratch, sizeof scratch, 0);
            if (got > 0)
                pending.drained += static_cast<size_t>(got);
            // The peer closed too, the connection is gone, or it sends too much.
            done = got == 0 || (got < 0 && WSAGetLastError() != WSAEWOULDBLOCK) ||
                   pending.drained >= kMaxDrainBytes;
        }
        if (done)
            closesocket(pending.socket);
        else
            working[kept++] = pending;
    }
    EnterCriticalSection(&m_lock);
    m_pending -= working.size() - kept;
    LeaveCriticalSection(&m_lock);
    working.resize(kept);
}

void BusyAnswerer::Run() {
    std::vector<Pending> working;
    while (!IsCancelled()) {
        TakeIncoming(working);
        if (working.empty()) {
            // Nothing to drain: sleep until a socket arrives (or a stop).
            if (Wait(m_wake, 1000) == kWaitCancelled)
                break;
            continue;
        }
        DrainRound(working);
    }
    for (const Pending& pending : working)
        closesocket(pending.socket);
    EnterCriticalSection(&m_lock);
    m_pending -= working.size();
    LeaveCriticalSection(&m_lock);
}
