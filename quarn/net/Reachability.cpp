#include "quarn/net/Reachability.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/net/HttpClient.h"
#include "quarn/net/MakerWebServices.h"

#include <cstring>

namespace {

constexpr size_t kMaxValueLength = 259;

// The service's reply for the port (0: the address query); kWaitDone with the reply text.
LWaitResult AskService(LJobContext& job, int port, LByteBuffer& reply) {
    LString url;
    MakerPingUrl(url, port);
    LUtf8Temp narrow;
    return HttpGet(job, narrow.FromString(url), reply, kReachabilityReplySize,
                   kReachabilityTimeoutMs);
}

} // namespace

bool FindReachabilityReplyValue(const char* reply, const char* key, wchar_t* value,
                                size_t capacity) {
    if (capacity)
        value[0] = 0;
    size_t keyLength = strlen(key);
    for (const char* line = strchr(reply, '\n'); line; line = strchr(line + 1, '\n')) {
        if (strncmp(line + 1, key, keyLength) != 0)
            continue;
        const char* text = line + 1 + keyLength;
        size_t n = strcspn(text, "\r\n");
        if (n > kMaxValueLength)
            n = kMaxValueLength;
        if (capacity && n >= capacity)
            n = capacity - 1;
        for (size_t i = 0; i < n && capacity; ++i)
            value[i] = wchar_t(static_cast<unsigned char>(text[i]));
        if (capacity)
            value[n] = 0;
        return true;
    }
    return false;
}

int QueryPublicAddress(LJobContext& job, wchar_t* address, size_t capacity) {
    if (capacity)
        address[0] = 0;
    LByteBuffer reply;
    LWaitResult result = AskService(job, 0, reply);
    if (result != kWaitDone)
        return result;
    return FindReachabilityReplyValue(reply.Text(), "IP ", address, capacity) ? kWaitDone
                                                                                : kWaitFailed;
}

int QueryPortReachable(LJobContext& job, uint16_t port, wchar_t* address, size_t capacity) {
    if (capacity)
        address[0] = 0;
    LByteBuffer reply;
    LWaitResult result = AskService(job, port, reply);
    if (result == kWaitCancelled)
        return result;
    // No answer at all is no proof that the port can be reached.
    if (result != kWaitDone)
        return kWaitFailed;
    if (FindReachabilityReplyValue(reply.Text(), "CONNECT ", address, capacity))
        return kWaitDone;
    FindReachabilityReplyValue(reply.Text(), "NOCONNECT ", address, capacity);
    return kWaitFailed;
}
