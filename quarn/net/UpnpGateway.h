#pragma once
// Internet gateway devices found by the SSDP search: their descriptions, the WAN connection
// services they list and the SOAP actions sent to those services. Each call owns its sockets.

#include "quarn/net/HttpClient.h" // winsock2.h before windows.h

#include <cstddef>
#include <functional>

class LByteBuffer;

// One WAN connection service of a gateway.
struct LUpnpService {
    char host[260];         // as in the description address: "a.b.c.d" or "a.b.c.d:port"
    char controlPath[1024]; // the service's control path on that host
    const char* name;       // "WANIPConnection:1" or "WANPPPConnection:1"
};

// Where the element "<name" starts, or null.
const char* FindUpnpElement(const char* xml, const char* name);
// The text of the element "<name" after its '>' up to the next '<', at most capacity - 1
// characters; false when the element is absent.
bool FindUpnpElementText(const char* xml, const char* name, char* text, size_t capacity);

// The "<controlURL>" that follows "<serviceType>urn:schemas-upnp-org:service:" + the service
// in the description; an absolute control address names its own host. False when the
// description lists no such service.
bool FindUpnpControl(const char* description, const char* descriptionHost, const char* service,
                     LUpnpService& found);

// One SOAP action over a connection of its own: kWaitDone when the device took the request,
// with its answer (which may be empty) in reply.
LWaitResult CallUpnpAction(LJobContext& job, const LUpnpService& service, const char* action,
                           const char* arguments, LByteBuffer& reply);

// Hands each service of every gateway that answers the search to the action, first
// WANIPConnection:1, then WANPPPConnection:1, until an action answers kWaitDone (the result)
// or kWaitCancelled; an action's kWaitFailed goes on with the next service or answer. After
// the tenth unanswered search: kWaitFailed.
LWaitResult ForEachUpnpService(LJobContext& job,
                               const std::function<LWaitResult(const LUpnpService&)>& action);
