#pragma once
// A TCP listener thread: binds the port, accepts connections and hands each socket to
// OnAccept; when the port cannot be bound, or the listening socket fails, it starts over after
// the retry delay (30 seconds unless a test sets another). An error that concerns one pending
// connection never ends the listening.

#include <winsock2.h>

#include "quarn/threads/LThread.h"

#include <cstdint>

class LTCPListener : public LThread {
public:
    static constexpr DWORD kDefaultRetryDelayMs = 30000;
    // The longest wait for a connection before accept is tried again: the accept wake-up
    // can be lost (seen under Wine with a full backlog), so it is never waited for alone.
    static constexpr DWORD kAcceptWaitMs = 500;

    LTCPListener();
    ~LTCPListener() override;

    void SetPort(uint16_t port) { m_port = port; }
    uint16_t Port() const { return m_port; }
    void SetRetryDelay(DWORD milliseconds) { m_retryDelayMs = milliseconds; }
    // The address of the peer whose socket OnAccept is handling.
    const sockaddr_in& LastPeer() const { return m_peer; }

protected:
    void Run() override;
    // Makes the accepted socket non-blocking and puts it into the holder (closing any socket
    // the holder had).
    virtual void AdoptSocket(SOCKET& holder, SOCKET accepted);
    // Takes the socket out of the holder (leaving INVALID_SOCKET) to keep it; a socket left in
    // the holder is closed.
    virtual void OnAccept(SOCKET& holder) = 0;
    virtual void OnBindFailed() {}
    virtual void OnListening() {}
    // Waits for the accept event or the stop, at most timeout milliseconds.
    virtual LWaitResult WaitForConnection(HANDLE event, DWORD timeout) {
        return Wait(event, timeout);
    }

private:
    void ListenLoop();
    // One bind-listen-accept round; answers when the socket is closed again.
    void ListenOnce(WSAEVENT event);

    uint16_t m_port = 0;
    DWORD m_retryDelayMs = kDefaultRetryDelayMs;
    sockaddr_in m_peer = {};
};
