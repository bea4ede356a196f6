#include "quarn/web/InternetRoutingClients.h"

#include "quarn/net/Reachability.h"
#include "quarn/net/UpnpPortMapping.h"
#include "quarn/web/FirewallPorts.h"

int LInternetRoutingClients::GetPublicAddress(LJobContext& job, wchar_t* address,
                                              size_t capacity) {
    return QueryPublicAddress(job, address, capacity);
}

int LInternetRoutingClients::TestPortReachable(LJobContext& job, uint16_t port, wchar_t* address,
                                               size_t capacity) {
    return QueryPortReachable(job, port, address, capacity);
}

int LInternetRoutingClients::MapPortWithUpnp(LJobContext& job, const wchar_t* localAddress,
                                             uint16_t localPort, wchar_t* externalAddress,
                                             size_t capacity, uint16_t publicPort,
                                             bool* refused) {
    return MapUpnpPort(job, localAddress, localPort, externalAddress, capacity, publicPort,
                       refused);
}

int LInternetRoutingClients::DeletePortMapping(LJobContext& job, uint16_t publicPort) {
    return DeleteUpnpPortMapping(job, publicPort);
}

bool LInternetRoutingClients::OpenFirewallPorts(const uint16_t* ports, size_t count,
                                                const wchar_t* name) {
    return OpenFirewallPortList(ports, count, name);
}

LInternetRoutingClients& GetInternetRoutingClients() {
    static LInternetRoutingClients clients;
    return clients;
}
