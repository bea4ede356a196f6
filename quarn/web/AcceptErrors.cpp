#include <winsock2.h>

#include "quarn/web/AcceptErrors.h"

AcceptErrorKind ClassifyAcceptError(int wsaError) {
    switch (wsaError) {
    case WSAECONNRESET:   // the peer reset before the accept
    case WSAECONNABORTED: // the pending connection was aborted
    case WSAENOTCONN:     // Wine's answer for a connection reset before the accept
    case WSAEINTR:
    case WSAEINPROGRESS:
        return AcceptErrorKind::OneConnection;
    case WSAEMFILE:
    case WSAENOBUFS:
        return AcceptErrorKind::Resources;
    default: // WSAENETDOWN, WSAENOTSOCK, WSAEINVAL, WSAEFAULT, WSAEOPNOTSUPP, ...
        return AcceptErrorKind::Listener;
    }
}
