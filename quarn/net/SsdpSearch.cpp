#include "quarn/net/SsdpSearch.h"

#include "quarn/net/HttpMessageText.h"
#include "quarn/net/NetAddress.h"
#include "quarn/net/PlainSocket.h"

#include <mswsock.h>

#include <cstring>

namespace {

const char kSearch[] = "M-SEARCH * HTTP/1.1\r\n"
                       "HOST: 239.255.255.250:1900\r\n"
                       "MAN: \"ssdp:discover\"\r\n"
                       "MX: 2\r\n"
                       "ST: urn:schemas-upnp-org:device:InternetGatewayDevice:1\r\n"
                       "\r\n";

bool g_targetSet = false;
sockaddr_in g_target = {};

sockaddr_in Target() {
    if (g_targetSet)
        return g_target;
    return MakeIPv4SocketAddress(htonl(0xEFFFFFFAu), 1900); // 239.255.255.250
}

} // namespace

void SetSsdpTarget(const sockaddr_in* target) {
    g_targetSet = target != nullptr;
    if (target)
        g_target = *target;
}

bool FindSsdpLocation(const char* answer, char location[260]) {
    location[0] = 0;
    LHttpHeaderField field;
    if (!FindHttpHeaderField(answer, "LOCATION", field))
        return false;
    size_t n = field.valueLength > 259 ? 259 : field.valueLength;
    memcpy(location, field.value, n);
    location[n] = 0;
    return n > 0;
}

bool LSsdpSearch::Start() {
    EnsureWinsock();
    m_socket.Ref() = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (!m_socket.IsOpen())
        return false;
    // A search answered by "port unreachable" must not make the next receive fail.
    BOOL reportResets = FALSE;
    DWORD returned = 0;
    WSAIoctl(m_socket.Get(), SIO_UDP_CONNRESET, &reportResets, sizeof reportResets, nullptr, 0,
             &returned, nullptr, nullptr);
    sockaddr_in any = MakeIPv4SocketAddress(INADDR_ANY, 0);
    if (bind(m_socket.Get(), reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0)
        return false;
    return Send();
}

bool LSsdpSearch::Send() {
    ++m_searches;
    m_deadline = GetTickCount64() + kSsdpAnswerWaitMs;
    sockaddr_in target = Target();
    int length = int(sizeof kSearch - 1);
    return sendto(m_socket.Get(), kSearch, length, 0, reinterpret_cast<const sockaddr*>(&target),
                  sizeof target) == length;
}

LWaitResult LSsdpSearch::NextLocation(LJobContext& job, char location[260]) {
    location[0] = 0;
    if (m_answerHandedOut) {
        // Handling the last answer may have taken long; the wait for the next starts now.
        m_answerHandedOut = false;
        m_deadline = GetTickCount64() + kSsdpAnswerWaitMs;
    }
    for (;;) {
        ULONGLONG now = GetTickCount64();
        DWORD left = now < m_deadline ? DWORD(m_deadline - now) : 0;
        LWaitResult wait = left ? WaitSocketReadable(job, m_socket.Get(), left) : kWaitFailed;
        if (wait == kWaitCancelled)
            return wait;
        if (wait == kWaitFailed) {
            if (m_searches >= kSsdpSearches)
                return kWaitFailed;
            // A failed send is one more search that nobody answers.
            Send();
            continue;
        }
        char answer[kSsdpAnswerSize + 1];
        int got = recvfrom(m_socket.Get(), answer, int(kSsdpAnswerSize), 0, nullptr, nullptr);
        if (got <= 0)
            continue;
        answer[got] = 0;
        if (FindSsdpLocation(answer, location)) {
            m_answerHandedOut = true;
            return kWaitDone;
        }
    }
}
