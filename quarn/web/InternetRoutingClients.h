#pragma once
// The routing clients the program attaches: the maker's reachability service, the router's
// UPnP port mapping and the Windows firewall.

#include "quarn/web/RoutingClients.h"

class LInternetRoutingClients : public LRoutingClients {
public:
    int GetPublicAddress(LJobContext& job, wchar_t* address, size_t capacity) override;
    int TestPortReachable(LJobContext& job, uint16_t port, wchar_t* address,
                          size_t capacity) override;
    int MapPortWithUpnp(LJobContext& job, const wchar_t* localAddress, uint16_t localPort,
                        wchar_t* externalAddress, size_t capacity, uint16_t publicPort,
                        bool* refused) override;
    int DeletePortMapping(LJobContext& job, uint16_t publicPort) override;
    bool OpenFirewallPorts(const uint16_t* ports, size_t count, const wchar_t* name) override;
};

// The process's clients.
LInternetRoutingClients& GetInternetRoutingClients();
