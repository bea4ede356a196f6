#pragma once
// The search for internet gateway devices on the local network: the SSDP M-SEARCH datagram,
// sent from a UDP socket on any local address to the multicast group (or, for tests, to the
// target set here), repeated after each second without an answer, ten times at most.

#include "quarn/net/SocketOwner.h"
#include "quarn/threads/LJobContext.h"

constexpr int kSsdpSearches = 10;
constexpr DWORD kSsdpAnswerWaitMs = 1000;
constexpr size_t kSsdpAnswerSize = 8191;

// Where the searches go; null restores 239.255.255.250 port 1900. The datagram's "HOST:" line
// names the multicast group either way.
void SetSsdpTarget(const sockaddr_in* target);

// The value of an answer's "LOCATION:" header (any case) to the end of its line, at most 259
// characters; false when there is none.
bool FindSsdpLocation(const char* answer, char location[260]);

class LSsdpSearch {
public:
    // Opens the socket and sends the first search; false when either failed.
    bool Start();
    // The location of the next answer that names one: kWaitDone with it; kWaitFailed once the
    // last search went a second without an answer; kWaitCancelled.
    LWaitResult NextLocation(LJobContext& job, char location[260]);
    int Searches() const { return m_searches; }

private:
    bool Send();

    LSocketOwner m_socket;
    int m_searches = 0;
    ULONGLONG m_deadline = 0; // the end of the present wait for an answer
    bool m_answerHandedOut = false;
};
