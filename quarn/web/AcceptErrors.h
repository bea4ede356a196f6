#pragma once
// What an accept error means for the listening socket. Most concern one pending connection
// (it was reset or aborted before we took it) or a short lack of resources; only a few say
// the listening socket itself is gone.

enum class AcceptErrorKind {
    OneConnection, // try the next connection at once
    Resources,     // out of sockets or buffers for now: pause briefly, then try again
    Listener,      // the listening socket is unusable: close it and start over
};

AcceptErrorKind ClassifyAcceptError(int wsaError);
