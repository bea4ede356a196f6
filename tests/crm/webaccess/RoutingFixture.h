#pragma once
// Web-access settings tests: a settings sandbox, a computer of the test's choosing on the
// network, and routing clients that answer from a table and record every call, so that no
// test reaches the internet or a router.

#include "crm/webaccess/LocalNetwork.h"
#include "quarn/threads/LJobContext.h"
#include "quarn/web/RoutingClients.h"
#include "support/RegistrySandbox.h"
#include "support/net/RecordingJob.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

// The answers of the fake clients; a reachability test takes the next of reachResults (the
// last one repeats).
struct RoutingAnswers {
    int publicAddressResult = kRoutingFailed;
    std::wstring publicAddress;
    std::deque<int> reachResults{kRoutingFailed};
    std::wstring reachAddress;
    int mapResult = kRoutingFailed;
    bool refused = false;
    std::wstring externalAddress;
    int deleteResult = kRoutingDone;
    bool firewallResult = true;
};

// Attached while it lives. Calls are recorded as "Public", "Test(port)",
// "Map(address,local port,public port)", "Delete(port)" and "Firewall(port,port,...;name)".
class FakeRoutingClients : public LRoutingClients {
public:
    FakeRoutingClients() { SetRoutingClients(this); }
    ~FakeRoutingClients() override { SetRoutingClients(nullptr); }

    int GetPublicAddress(LJobContext& job, wchar_t* address, size_t capacity) override;
    int TestPortReachable(LJobContext& job, uint16_t port, wchar_t* address,
                          size_t capacity) override;
    int MapPortWithUpnp(LJobContext& job, const wchar_t* localAddress, uint16_t localPort,
                        wchar_t* externalAddress, size_t capacity, uint16_t publicPort,
                        bool* refused) override;
    int DeletePortMapping(LJobContext& job, uint16_t publicPort) override;
    bool OpenFirewallPorts(const uint16_t* ports, size_t count, const wchar_t* name) override;

    // The calls joined by " ".
    std::wstring Calls() const;

    RoutingAnswers answers;
    std::vector<std::wstring> calls;
};

// This computer as the test wants it; attached while it lives.
class FakeLocalNetwork : public LocalNetwork {
public:
    FakeLocalNetwork() { SetLocalNetwork(this); }
    ~FakeLocalNetwork() override { SetLocalNetwork(nullptr); }

    void GetAddress(uint8_t out[4]) override;
    bool HasScopeId() override { return scopeId; }
    void GetHostName(LString& out) override;
    void GetFullName(LString& out) override;

    uint8_t address[4] = {192, 168, 1, 5};
    bool scopeId = false;
    std::wstring hostName = L"officepc";
    std::wstring fullName = L"officepc.example.lan";
};

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_settings.IsActive()); }

    // Settings in the machine-wide store (Settings\UserSpecific is off).
    void Put(const wchar_t* section, const wchar_t* name, const std::wstring& value);
    std::wstring Get(const wchar_t* section, const wchar_t* name);

    RegistrySandbox m_settings;
    FakeRoutingClients m_clients;
    FakeLocalNetwork m_network;
};
