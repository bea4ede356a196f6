#include "quarn/web/RoutingClients.h"

namespace {

class LNoRoutingClients : public LRoutingClients {
public:
    int GetPublicAddress(LJobContext&, wchar_t* address, size_t capacity) override {
        return Empty(address, capacity);
    }
    int TestPortReachable(LJobContext&, uint16_t, wchar_t* address, size_t capacity) override {
        return Empty(address, capacity);
    }
    int MapPortWithUpnp(LJobContext&, const wchar_t*, uint16_t, wchar_t* externalAddress,
                        size_t capacity, uint16_t, bool* refused) override {
        if (refused)
            *refused = false;
        return Empty(externalAddress, capacity);
    }
    int DeletePortMapping(LJobContext&, uint16_t) override { return kRoutingFailed; }
    bool OpenFirewallPorts(const uint16_t*, size_t, const wchar_t*) override { return false; }

private:
    static int Empty(wchar_t* text, size_t capacity) {
        if (text && capacity)
            text[0] = L'\0';
        return kRoutingFailed;
    }
};

LNoRoutingClients g_noClients;
LRoutingClients* g_clients = &g_noClients;

} // namespace

LRoutingClients& GetRoutingClients() {
    return *g_clients;
}

void SetRoutingClients(LRoutingClients* clients) {
    g_clients = clients ? clients : &g_noClients;
}
