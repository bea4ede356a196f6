#pragma once
// The three clients the routing test uses to reach the internet: the maker's reachability
// service, the router's UPnP port mapping and the Windows firewall. The routing test and the
// web-access settings call them through this interface so that tests can stand in for the
// internet; the program attaches the real clients at start.

#include <windows.h>

#include <cstddef>
#include <cstdint>

class LJobContext;

// Answers of the calls that take a job.
enum : int {
    kRoutingDone = 0,
    kRoutingCancelled = 1,
    kRoutingFailed = 2,
};

class LRoutingClients {
public:
    virtual ~LRoutingClients() = default;
    // This computer's public IPv4 address as the reachability service sees it.
    virtual int GetPublicAddress(LJobContext& job, wchar_t* address, size_t capacity) = 0;
    // kRoutingDone when the service could connect to the port of our public address (which it
    // fills in); kRoutingFailed when it could not, or gave no answer.
    virtual int TestPortReachable(LJobContext& job, uint16_t port, wchar_t* address,
                                  size_t capacity) = 0;
    // Maps the public port on the router to the local address and port; fills the router's
    // external address. refused is set when a router answered the mapping with a fault.
    virtual int MapPortWithUpnp(LJobContext& job, const wchar_t* localAddress, uint16_t localPort,
                                wchar_t* externalAddress, size_t capacity, uint16_t publicPort,
                                bool* refused) = 0;
    // Removes the mapping of the public port made by MapPortWithUpnp.
    virtual int DeletePortMapping(LJobContext& job, uint16_t publicPort) = 0;
    // Opens the ports for TCP in the firewall under the name; true only when every port was
    // opened (directly or by the elevated command, whose end is awaited).
    virtual bool OpenFirewallPorts(const uint16_t* ports, size_t count, const wchar_t* name) = 0;
};

// The attached clients; with none attached every call fails (and nothing leaves the computer).
LRoutingClients& GetRoutingClients();
void SetRoutingClients(LRoutingClients* clients);
