#include "quarn/net/LConnection.h"
#include "quarn/net/NetAddress.h"
#include "quarn/net/PlainSocket.h"
#include "tests/support/net/LoopbackServer.h"
#include "tests/support/net/RecordingJob.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

sockaddr_in Loopback(int port) {
    return MakeIPv4SocketAddress(htonl(INADDR_LOOPBACK), uint16_t(port));
}

// A peer that accepts and stays silent until the test ends.
struct SilentPeer {
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    LoopbackServer server{[this](SOCKET) { WaitForSingleObject(done, 20000); }};
    ~SilentPeer() { SetEvent(done); }
};

} // namespace

TEST(Connection, SilentPeerEndsAReceiveWithTimeOut) {
    SilentPeer peer;
    RecordingJob job;
    LConnection connection;
    ASSERT_EQ(ConnectSmtpSocket(job, connection, Loopback(peer.server.Port())), kWaitDone);
    char buffer[16];
    size_t count = 0;
    ULONGLONG start = GetTickCount64();
    EXPECT_EQ(connection.Receive(job, buffer, sizeof(buffer), &count, 700), kWaitFailed);
    ULONGLONG elapsed = GetTickCount64() - start;
    EXPECT_GE(elapsed, 650u);
    EXPECT_LT(elapsed, 3000u);
    EXPECT_EQ(count, 0u);
}

TEST(Connection, CancelEndsAReceiveWithin200Ms) {
    SilentPeer peer;
    RecordingJob job;
    LConnection connection;
    ASSERT_EQ(ConnectSmtpSocket(job, connection, Loopback(peer.server.Port())), kWaitDone);
    ULONGLONG cancelledAt = 0;
    std::thread canceller([&] {
        Sleep(300);
        cancelledAt = GetTickCount64();
        job.Cancel();
    });
    char buffer[16];
    size_t count = 0;
    LWaitResult result = connection.Receive(job, buffer, sizeof(buffer), &count, 20000);
    ULONGLONG endedAt = GetTickCount64();
    canceller.join();
    EXPECT_EQ(result, kWaitCancelled);
    EXPECT_LE(endedAt - cancelledAt, 200u + 100u); // a step of 200 ms, room for a busy machine
}

TEST(Connection, ClosedPeerFailsAReceiveButEndsABodyNormally) {
    LoopbackServer server([](SOCKET s) { SendPeerText(s, "hello"); });
    RecordingJob job;
    LConnection connection;
    ASSERT_EQ(ConnectSmtpSocket(job, connection, Loopback(server.Port())), kWaitDone);
    char buffer[16];
    ASSERT_EQ(connection.ReceiveExact(job, buffer, 5, 5000), kWaitDone);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    size_t count = 0;
    EXPECT_EQ(connection.Receive(job, buffer, sizeof(buffer), &count, 5000), kWaitFailed);

    SOCKET plain = INVALID_SOCKET;
    ASSERT_EQ(ConnectPlainSocket(job, 5000, Loopback(server.Port()), plain), kWaitDone);
    EXPECT_EQ(ReceiveUntilClosed(job, plain, buffer, sizeof(buffer), &count, 5000), kWaitDone);
    EXPECT_EQ(std::string(buffer, count), "hello");
    closesocket(plain);
}

TEST(Connection, RefusedOrUnresolvedConnectLeavesNoSocket) {
    RecordingJob job;
    LConnection connection;
    EXPECT_EQ(ConnectSmtpSocket(job, connection, Loopback(FreeLoopbackPort())), kWaitFailed);
    EXPECT_FALSE(connection.IsOpen());
    SOCKET plain = INVALID_SOCKET;
    EXPECT_EQ(ConnectPlainSocket(job, 1000, MakeIPv4SocketAddress(INADDR_NONE, 80), plain),
              kWaitFailed);
    EXPECT_EQ(plain, INVALID_SOCKET);
}

TEST(Connection, LinesAreReadUpToTheirLineFeed) {
    LoopbackServer server([](SOCKET s) { SendPeerText(s, "250-first\r\n250 second\r\ntail"); });
    RecordingJob job;
    SOCKET plain = INVALID_SOCKET;
    ASSERT_EQ(ConnectPlainSocket(job, 5000, Loopback(server.Port()), plain), kWaitDone);
    char piece[kPlainLinePiece];
    size_t count = 0;
    ASSERT_EQ(ReceivePlainLine(job, plain, piece, &count, 5000), kWaitDone);
    EXPECT_EQ(std::string(piece, count), "250-first\r\n");
    closesocket(plain);
}
