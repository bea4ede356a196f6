#pragma once
// A socket that its holder closes when it goes.

#include "quarn/net/HttpClient.h" // winsock2.h before windows.h

class LSocketOwner {
public:
    LSocketOwner() = default;
    ~LSocketOwner() { CloseSocket(m_socket); }
    LSocketOwner(const LSocketOwner&) = delete;
    LSocketOwner& operator=(const LSocketOwner&) = delete;

    // The slot itself, for the calls that open or close it.
    SOCKET& Ref() { return m_socket; }
    SOCKET Get() const { return m_socket; }
    bool IsOpen() const { return m_socket != INVALID_SOCKET; }

private:
    SOCKET m_socket = INVALID_SOCKET;
};
