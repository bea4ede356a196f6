#include "crm/webaccess/AutoRouting.h" // winsock2.h before windows.h

#include "RoutingFixture.h"

#include "crm/webaccess/RoutingWizard.h"
#include "crm/webaccess/WebAccessSettings.h"
#include "quarn/settings/Settings.h"
#include "support/WaitUntil.h"

namespace {

const wchar_t kAddressChanged[] =
    L"Public IP address changed since configuration was last run. If your ISP cannot provide a "
    L"static IP you need to use a dynamic IP service.";

struct RecheckCase {
    const char* name;
    const wchar_t* mode; // Routing\PublicAddressMode
    const wchar_t* upnp;
    uint8_t firstByte; // of this computer's address (192: private)
    int mapResult;
    bool refused;
    const wchar_t* external;
    // Expected.
    std::wstring calls;
    const wchar_t* error;
    const wchar_t* article;
    const wchar_t* address;
};

} // namespace

// The re-check at later starts: the mapping made again, or the own address compared.
TEST_F(RoutingTest, RecheckTable) {
    const RecheckCase cases[] = {
        {"mapping, same address", L"0", L"1", 192, kRoutingDone, false, L"198.51.100.7",
         L"Map(192.168.1.5,2122,2122)", L"", L"", L"198.51.100.7"},
        {"mapping, address changed", L"0", L"1", 192, kRoutingDone, false, L"198.51.100.99",
         L"Map(192.168.1.5,2122,2122)", kAddressChanged, L"10220", L"198.51.100.99"},
        {"mapping refused", L"0", L"1", 192, kRoutingFailed, true, L"",
         L"Map(192.168.1.5,2122,2122)", L"uPnp has been disabled on the router.", L"10222",
         L"198.51.100.7"},
        {"gateway gone", L"0", L"1", 192, kRoutingFailed, false, L"",
         L"Map(192.168.1.5,2122,2122)", L"uPnp router configuration changed.", L"10222",
         L"198.51.100.7"},
        {"own public address changed", L"0", L"0", 203, kRoutingFailed, false, L"", L"",
         kAddressChanged, L"10220", L"203.168.1.5"},
        {"private address without mapping", L"0", L"0", 192, kRoutingFailed, false, L"", L"",
         L"old problem", L"10046", L"198.51.100.7"},
        {"domain name mode", L"2", L"1", 203, kRoutingFailed, false, L"", L"", L"old problem",
         L"10046", L"198.51.100.7"},
    };
    for (const RecheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRoutingProblem(L"old problem", kArticleManualRouterSetup);
        DeleteSetting(L"Routing", L"Tested");
        Put(L"Routing", L"StaticIPAddress", L"198.51.100.7");
        Put(L"Routing", L"PublicAddressMode", c.mode);
        Put(L"Routing", L"UpdateuPNP", c.upnp);
        m_network.address[0] = c.firstByte;
        m_clients.answers.mapResult = c.mapResult;
        m_clients.answers.refused = c.refused;
        m_clients.answers.externalAddress = c.external;
        m_clients.calls.clear();
        RecordingJob job;

        EXPECT_EQ(RunRoutingRecheck(job), kRoutingDone);
        EXPECT_EQ(m_clients.Calls(), c.calls);
        EXPECT_EQ(Get(L"Routing", L"Error"), c.error);
        EXPECT_EQ(Get(L"Routing", L"ErrorKB"), c.article);
        EXPECT_EQ(Get(L"Routing", L"StaticIPAddress"), c.address);
        EXPECT_EQ(Get(L"Routing", L"Tested"), L"1");
    }
}

// The first start with web access runs the whole test once; later starts only re-check, and
// the public port then stays the one that was mapped.
TEST_F(RoutingTest, ServiceStartsRunTheTestOnceThenTheRecheck) {
    Put(L"WebServer", L"Enabled", L"1");
    m_clients.answers.mapResult = kRoutingDone;
    m_clients.answers.externalAddress = L"198.51.100.7";
    m_clients.answers.reachResults = {kRoutingDone};
    RecordingJob first;
    EXPECT_EQ(RunAutoRouting(first), kRoutingDone);
    EXPECT_EQ(Get(L"WebServer", L"AutoRouting"), L"1");
    EXPECT_NE(m_clients.Calls().find(L"Test(2122)"), std::wstring::npos);

    m_clients.calls.clear();
    RecordingJob later;
    EXPECT_EQ(RunAutoRouting(later), kRoutingDone);
    EXPECT_EQ(m_clients.Calls(), L"Map(192.168.1.5,2122,2122)");
    EXPECT_EQ(Get(L"WebServer", L"PublicPort"), L"2122");
}

// Without web access nothing is tested; a cancelled test is run again at the next start.
TEST_F(RoutingTest, ServiceStartWithoutWebAccessOrCancelledLeavesTheTestPending) {
    RecordingJob job;
    EXPECT_EQ(RunAutoRouting(job), kRoutingDone);
    EXPECT_EQ(m_clients.Calls(), L"");
    Put(L"WebServer", L"Enabled", L"1");
    m_clients.answers.mapResult = kRoutingCancelled;
    EXPECT_EQ(RunAutoRouting(job), kRoutingCancelled);
    EXPECT_EQ(Get(L"WebServer", L"AutoRouting"), L"");
}

// The web server's start runs the check on a thread of its own, which its stop ends.
TEST_F(RoutingTest, KeeperRunsTheCheckBesideTheListener) {
    Put(L"WebServer", L"Enabled", L"1");
    AutoRoutingKeeper keeper;
    keeper.StartKeeping(THREAD_PRIORITY_NORMAL);
    EXPECT_TRUE(WaitUntil(10000, [&] { return !keeper.IsKeeping(); }));
    keeper.StopKeeping();
    EXPECT_EQ(Get(L"WebServer", L"AutoRouting"), L"1");
    EXPECT_NE(m_clients.Calls().find(L"Firewall(2122;"), std::wstring::npos);
}
