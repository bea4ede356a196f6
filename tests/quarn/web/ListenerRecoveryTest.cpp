// The listener keeps accepting whatever one pending connection does: a connection reset
// before the accept, a lost accept wake-up with a full backlog, and the error table behind
// both.

#include "tests/support/web/RawHttpClient.h" // winsock2.h before windows.h
#include "quarn/web/AcceptErrors.h"
#include "quarn/web/LTCPListener.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

// Counts accepted sockets; the first OnAccept can be held, so that connections pile up in
// the backlog while the listener is busy.
class CountingListener : public LTCPListener {
public:
    CountingListener() {
        SetPort(static_cast<uint16_t>(FreeLoopbackPort()));
        SetRetryDelay(kDefaultRetryDelayMs);
        m_release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    ~CountingListener() override {
        SetEvent(m_release);
        Stop();
        CloseHandle(m_release);
    }
    void HoldFirstAccept() { m_hold = true; }
    void Release() { SetEvent(m_release); }
    // Whether a connection from that local port of this machine was accepted.
    bool AcceptedFrom(uint16_t port) {
        std::lock_guard<std::mutex> hold(m_lock);
        return std::find(m_peerPorts.begin(), m_peerPorts.end(), port) != m_peerPorts.end();
    }

    std::atomic<int> accepted{0};
    std::atomic<bool> listening{false};

protected:
    void OnAccept(SOCKET& socket) override {
        sockaddr_in peer = {};
        int size = sizeof peer;
        if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &size) == 0) {
            std::lock_guard<std::mutex> hold(m_lock);
            m_peerPorts.push_back(ntohs(peer.sin_port));
        }
        if (++accepted == 1 && m_hold)
            Wait(m_release, INFINITE);
    }
    void OnListening() override { listening = true; }

private:
    HANDLE m_release;
    bool m_hold = false;
    std::mutex m_lock;
    std::vector<uint16_t> m_peerPorts;
};

// Never sees the accept event, as under Wine when the wake-up was lost: only the wait's bound
// brings it back to accept.
class DeafListener : public CountingListener {
protected:
    LWaitResult WaitForConnection(HANDLE, DWORD timeout) override { return Sleep(timeout); }
};

// A connection that the peer resets (SO_LINGER 0) before anyone accepts it.
void ConnectAndReset(int port) {
    RawHttpClient client;
    ASSERT_TRUE(client.Connect(port));
    linger hard = {1, 0};
    setsockopt(client.Socket(), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&hard),
               sizeof hard);
    client.Close();
}

// Non-blocking connects, so that a full backlog never blocks the test.
std::vector<SOCKET> ConnectMany(int port, int count) {
    std::vector<SOCKET> sockets;
    for (int i = 0; i < count; ++i) {
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        u_long nonBlocking = 1;
        ioctlsocket(s, FIONBIO, &nonBlocking);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<u_short>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        sockets.push_back(s);
    }
    return sockets;
}

} // namespace

TEST(ListenerRecovery, AcceptErrorsOfOneConnectionNeverEndTheListening) {
    struct Case {
        int error;
        AcceptErrorKind kind;
    };
    const Case cases[] = {
        {WSAECONNRESET, AcceptErrorKind::OneConnection},
        {WSAECONNABORTED, AcceptErrorKind::OneConnection},
        {WSAENOTCONN, AcceptErrorKind::OneConnection},
        {WSAEINTR, AcceptErrorKind::OneConnection},
        {WSAEINPROGRESS, AcceptErrorKind::OneConnection},
        {WSAENOBUFS, AcceptErrorKind::Resources},
        {WSAEMFILE, AcceptErrorKind::Resources},
        {WSAENETDOWN, AcceptErrorKind::Listener},
        {WSAENOTSOCK, AcceptErrorKind::Listener},
        {WSAEINVAL, AcceptErrorKind::Listener},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyAcceptError(c.error), c.kind) << c.error;
}

TEST(ListenerRecovery, AConnectionResetBeforeItsAcceptDoesNotStopTheListener) {
    CountingListener listener;
    listener.HoldFirstAccept();
    ASSERT_TRUE(listener.Start());
    ASSERT_TRUE(WaitUntil(3000, [&] { return listener.listening.load(); }));
    RawHttpClient first;
    ASSERT_TRUE(first.Connect(listener.Port()));
    ASSERT_TRUE(WaitUntil(3000, [&] { return listener.accepted == 1; }));
    // The listener is busy with the first one; these wait in the backlog and die there.
    for (int i = 0; i < 3; ++i)
        ConnectAndReset(listener.Port());
    Sleep(100);
    listener.Release();
    // The retry delay is 30 s: only a listener that kept its socket takes this one soon.
    RawHttpClient later;
    ASSERT_TRUE(later.Connect(listener.Port()));
    sockaddr_in local = {};
    int size = sizeof local;
    ASSERT_EQ(getsockname(later.Socket(), reinterpret_cast<sockaddr*>(&local), &size), 0);
    EXPECT_TRUE(WaitUntil(3000, [&] { return listener.AcceptedFrom(ntohs(local.sin_port)); }));
}

TEST(ListenerRecovery, AFullBacklogIsTakenEvenWhenTheAcceptWakeUpIsLost) {
    DeafListener listener;
    listener.HoldFirstAccept();
    ASSERT_TRUE(listener.Start());
    ASSERT_TRUE(WaitUntil(3000, [&] { return listener.listening.load(); }));
    std::vector<SOCKET> first = ConnectMany(listener.Port(), 1);
    ASSERT_TRUE(WaitUntil(3000, [&] { return listener.accepted == 1; }));
    // Fill the backlog (50) while the listener is held, then let it wait for a wake-up that
    // never comes.
    std::vector<SOCKET> queued = ConnectMany(listener.Port(), 50);
    Sleep(200);
    listener.Release();
    EXPECT_TRUE(WaitUntil(10000, [&] { return listener.accepted >= 51; })) << listener.accepted;
    std::vector<SOCKET> later = ConnectMany(listener.Port(), 5);
    EXPECT_TRUE(WaitUntil(5000, [&] { return listener.accepted >= 56; })) << listener.accepted;
    for (auto* list : {&first, &queued, &later})
        for (SOCKET s : *list)
            closesocket(s);
}
