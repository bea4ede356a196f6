#include "RoutingFixture.h"

#include "crm/webaccess/RoutingWizard.h"
#include "crm/webaccess/WebAccessSettings.h"
#include "quarn/settings/Settings.h"

#include <array>

namespace {

using Address = std::array<uint8_t, 4>;
constexpr Address kPrivate = {192, 168, 1, 5};
constexpr Address kOwnPublic = {203, 0, 113, 20};

const wchar_t kFirewall[] = L"Firewall(2122;Corvane Customer Database TCP/IP Port)";

struct WizardCase {
    const char* name;
    Address local;
    const wchar_t* storedAddress; // Routing\StaticIPAddress before the run
    const wchar_t* publicPort;    // WebServer\PublicPort before the run
    RoutingAnswers answers;
    // What the run must leave.
    int result;
    std::wstring calls; // after the firewall call
    const wchar_t* error;
    const wchar_t* article;
    const wchar_t* address; // Routing\StaticIPAddress
    const wchar_t* upnp;
    const wchar_t* tested;
};

RoutingAnswers Answers(int map, bool refused, std::deque<int> reach, int publicResult = 0) {
    RoutingAnswers answers;
    answers.mapResult = map;
    answers.refused = refused;
    answers.externalAddress = L"198.51.100.7";
    answers.reachResults = reach;
    answers.reachAddress = reach.front() == kRoutingDone ? L"198.51.100.7" : L"";
    answers.publicAddressResult = publicResult;
    answers.publicAddress = L"198.51.100.9";
    return answers;
}

} // namespace

// Every way through the wizard: what it asks the clients and what it stores.
TEST_F(RoutingTest, WizardPaths) {
    const WizardCase cases[] = {
        {"mapped and reached", kPrivate, L"", L"",
         Answers(kRoutingDone, false, {kRoutingDone}), kRoutingDone,
         L"Map(192.168.1.5,2122,2122) Test(2122)", L"", L"", L"198.51.100.7", L"1", L"1"},
        // A reachability service that gives no answer is a failed test, never a passed one.
        {"mapped, test service silent", kPrivate, L"", L"8080",
         Answers(kRoutingDone, false, {kRoutingFailed}), kRoutingFailed,
         L"Map(192.168.1.5,2122,8080) Test(8080)",
         L"Connection test failed. Please check router's firewall is not blocking TCP/IP port "
         L"8080 and your computer firewall is not blocking port 2122.",
         L"10221", L"198.51.100.7", L"1", L"1"},
        {"router refused the mapping", kPrivate, L"", L"",
         Answers(kRoutingFailed, true, {kRoutingFailed}), kRoutingFailed,
         L"Map(192.168.1.5,2122,2122) Public",
         L"Router uPNP Disabled. Please log into your router and add TCP/IP port forwarding "
         L"from public port 2122 to 192.168.1.5 port 2122 or enable uPNP and try again.",
         L"10046", L"198.51.100.9", L"0", L"1"},
        {"no gateway: manual configuration", kPrivate, L"", L"",
         Answers(kRoutingFailed, false, {kRoutingFailed}), kRoutingFailed,
         L"Map(192.168.1.5,2122,2122) Public",
         L"Router configuration required. Please log into your router and add TCP/IP port "
         L"forwarding from public port 2122 to 192.168.1.5 port 2122.",
         L"10046", L"198.51.100.9", L"0", L"1"},
        {"no gateway and no public address", kPrivate, L"203.0.113.50", L"",
         Answers(kRoutingFailed, false, {kRoutingFailed}, kRoutingFailed), kRoutingFailed,
         L"Test(2122) Map(192.168.1.5,2122,2122) Public",
         L"Router configuration required. Please log into your router and add TCP/IP port "
         L"forwarding from public port 2122 to 192.168.1.5 port 2122.",
         L"10046", L"203.0.113.50", L"", L"1"},
        {"own public address reached", kOwnPublic, L"", L"8080",
         Answers(kRoutingFailed, false, {kRoutingDone}), kRoutingDone, L"Test(2122)", L"", L"",
         L"203.0.113.20", L"0", L"1"},
        {"own public address not reached", kOwnPublic, L"", L"",
         Answers(kRoutingFailed, false, {kRoutingFailed}), kRoutingFailed, L"Test(2122)",
         L"Connection test failed. Please check your firewall settings that it is not blocking "
         L"TCP/IP port 2122.",
         L"10221", L"203.0.113.20", L"0", L"1"},
        {"stored public address answers", kPrivate, L"203.0.113.50", L"",
         Answers(kRoutingFailed, false, {kRoutingDone}), kRoutingDone, L"Test(2122)", L"", L"",
         L"198.51.100.7", L"", L"1"},
        // A private address stored as the public one is no public address at all.
        {"stored private address is absent", kPrivate, L"192.168.1.7", L"",
         Answers(kRoutingDone, false, {kRoutingDone}), kRoutingDone,
         L"Map(192.168.1.5,2122,2122) Test(2122)", L"", L"", L"198.51.100.7", L"1", L"1"},
        {"cancelled while mapping", kPrivate, L"", L"",
         Answers(kRoutingCancelled, false, {kRoutingFailed}), kRoutingCancelled,
         L"Map(192.168.1.5,2122,2122)", L"", L"", L"", L"", L""},
    };
    for (const WizardCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteSetting(L"Routing", L"Tested");
        DeleteSetting(L"Routing", L"UpdateuPNP");
        ClearRoutingProblem();
        Put(L"Routing", L"StaticIPAddress", c.storedAddress);
        Put(L"WebServer", L"PublicPort", c.publicPort);
        for (int i = 0; i < 4; ++i)
            m_network.address[i] = c.local[i];
        m_clients.answers = c.answers;
        m_clients.calls.clear();
        RecordingJob job;

        EXPECT_EQ(RunRoutingWizard(job), c.result);
        EXPECT_EQ(m_clients.Calls(), std::wstring(kFirewall) + L" " + c.calls);
        EXPECT_EQ(Get(L"Routing", L"Error"), c.error);
        EXPECT_EQ(Get(L"Routing", L"ErrorKB"), c.article);
        EXPECT_EQ(Get(L"Routing", L"StaticIPAddress"), c.address);
        EXPECT_EQ(Get(L"Routing", L"UpdateuPNP"), c.upnp);
        EXPECT_EQ(Get(L"Routing", L"Tested"), c.tested);
    }
}

// The progress window tells the user where the test is.
TEST_F(RoutingTest, WizardStatusLinesOfAMappedRun) {
    m_clients.answers = Answers(kRoutingDone, false, {kRoutingDone});
    RecordingJob job;
    ASSERT_EQ(RunRoutingWizard(job), kRoutingDone);
    const std::vector<std::wstring> expected = {
        L"0:Routing Test Wizard",        L"1:Checking for private address",
        L"1:Checking for public address", L"1:Checking for a UPnP NAT",
        L"1:Saving routing information", L"1:Verifying connection",
        L"1:Completed"};
    EXPECT_EQ(job.statuses, expected);
    EXPECT_DOUBLE_EQ(job.progress, 1.0);
    // Behind a router the local address is found automatically.
    EXPECT_EQ(Get(L"Routing", L"LocalAddressMode"), L"0");
}

// A computer with a public address of its own is reached by its address or, with a NetBIOS
// scope, by its name.
TEST_F(RoutingTest, WizardPicksTheLocalAddressModeOfAPublicComputer) {
    m_network.address[0] = 203;
    m_network.address[1] = 0;
    for (bool scope : {false, true}) {
        m_network.scopeId = scope;
        RecordingJob job;
        RunRoutingWizard(job);
        EXPECT_EQ(Get(L"Routing", L"LocalAddressMode"), scope ? L"2" : L"1");
    }
}
