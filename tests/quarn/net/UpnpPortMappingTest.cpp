// The UPnP port mapping against a gateway and an SSDP responder on loopback: which service is
// mapped, the request it gets, a refused mapping, and the searches when nobody answers.

#include "UpnpPeers.h" // winsock2.h before windows.h

#include "quarn/net/SsdpSearch.h"
#include "quarn/net/UpnpPortMapping.h"
#include "tests/support/net/RecordingJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const char kFault[] = "<s:Envelope><s:Body><s:Fault><faultcode>s:Client</faultcode>"
                      "<faultstring>UPnPError</faultstring><detail><UPnPError><errorCode>718"
                      "</errorCode></UPnPError></detail></s:Fault></s:Body></s:Envelope>";

struct MappingCase {
    const char* name;
    // The services the description lists, with their control paths; none: no gateway answers.
    std::vector<std::pair<std::string, std::string>> services;
    // path#action answered with a SOAP fault.
    std::vector<std::string> faults;
    int result;
    bool refused;
    const wchar_t* external;
    std::vector<std::string> actions; // path#action, in order
    int searches;
};

const std::vector<std::string> kMappedOnPpp = {
    "/ppp#GetConnectionTypeInfo", "/ppp#GetNATRSIPStatus", "/ppp#GetExternalIPAddress",
    "/ppp#AddPortMapping"};

const MappingCase kMappingCases[] = {
    {"OnlyPppListed", {{"WANPPPConnection:1", "/ppp"}}, {}, 0, false, L"203.0.113.7",
     kMappedOnPpp, 1},
    {"IpRefusedThenPppMapped",
     {{"WANIPConnection:1", "/ip"}, {"WANPPPConnection:1", "/ppp"}},
     {"/ip#AddPortMapping"}, 0, true, L"203.0.113.7",
     {"/ip#GetConnectionTypeInfo", "/ip#GetNATRSIPStatus", "/ip#GetExternalIPAddress",
      "/ip#AddPortMapping", "/ppp#GetConnectionTypeInfo", "/ppp#GetNATRSIPStatus",
      "/ppp#GetExternalIPAddress", "/ppp#AddPortMapping"},
     1},
    // Each search's answer leads to the same refusal until the searches run out.
    {"FaultSetsTheRefusedFlag", {{"WANIPConnection:1", "ctl/ip"}}, {"/ctl/ip#AddPortMapping"}, 2,
     true, L"", {}, 10},
    {"NoGateway", {}, {}, 2, false, L"", {}, 10},
};

void PrintTo(const MappingCase& c, std::ostream* out) {
    *out << c.name;
}

class UpnpMappingTest : public ::testing::TestWithParam<MappingCase> {
protected:
    SsdpResponder ssdp;
    UpnpTestGateway gateway;
    RecordingJob job;
};

} // namespace

TEST_P(UpnpMappingTest, MapsThroughTheFirstServiceThatTakesTheMapping) {
    const MappingCase& c = GetParam();
    if (!c.services.empty()) {
        gateway.SetDescription(GatewayDescription(c.services));
        ssdp.SetLocation(gateway.Location());
    }
    for (const std::string& fault : c.faults)
        gateway.SetAnswer(fault.substr(0, fault.find('#')), fault.substr(fault.find('#') + 1),
                          kFault);
    wchar_t external[260] = L"stale";
    bool refused = false;
    int result = MapUpnpPort(job, L"192.168.1.20", 2122, external, 260, 8080, &refused);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(refused, c.refused);
    EXPECT_STREQ(external, c.external);
    EXPECT_EQ(ssdp.Searches(), c.searches);
    EXPECT_EQ(ssdp.LastSearch(), "M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\n"
                                 "MAN: \"ssdp:discover\"\r\nMX: 2\r\n"
                                 "ST: urn:schemas-upnp-org:device:InternetGatewayDevice:1\r\n\r\n");
    std::vector<std::string> actions = gateway.Actions();
    if (c.result == 0)
        EXPECT_EQ(actions, c.actions);
    else if (!c.services.empty())
        EXPECT_EQ(actions.size(), 4u * c.searches);
    else
        EXPECT_TRUE(actions.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UpnpMappingTest, ::testing::ValuesIn(kMappingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The gateway's description address carries its port: the SOAP requests go there, with that
// host, the action and the mapping's arguments as the router expects them.
TEST(UpnpMapping, TheRequestGoesToTheDescriptionsHostWithTheMappingsArguments) {
    SsdpResponder ssdp;
    UpnpTestGateway gateway;
    gateway.SetDescription(GatewayDescription({{"WANIPConnection:1", "/upnp/control/WANIPConn1"}}));
    ssdp.SetLocation(gateway.Location());
    RecordingJob job;
    wchar_t external[260];
    bool refused = true;
    ASSERT_EQ(MapUpnpPort(job, L"192.168.1.20", 2122, external, 260, 8080, &refused), 0);
    std::vector<SoapCall> calls = gateway.Calls();
    ASSERT_EQ(calls.size(), 4u);
    const SoapCall& add = calls[3];
    EXPECT_EQ(add.path, "/upnp/control/WANIPConn1");
    EXPECT_EQ(add.host, "127.0.0.1:" + std::to_string(gateway.Port()));
    EXPECT_EQ(add.soapAction, "\"urn:schemas-upnp-org:service:WANIPConnection:1#AddPortMapping\"");
    EXPECT_EQ(add.body,
              "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
              "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>"
              "<u:AddPortMapping xmlns:u=\"urn:schemas-upnp-org:service:WANIPConnection:1\">"
              "<NewRemoteHost></NewRemoteHost><NewExternalPort>8080</NewExternalPort>"
              "<NewProtocol>TCP</NewProtocol><NewInternalPort>2122</NewInternalPort>"
              "<NewInternalClient>192.168.1.20</NewInternalClient><NewEnabled>1</NewEnabled>"
              "<NewPortMappingDescription>Corvane Customer Database TCP Redirection"
              "</NewPortMappingDescription><NewLeaseDuration>0</NewLeaseDuration>"
              "</u:AddPortMapping></s:Body></s:Envelope>");
    // The mapping goes again: the same service is asked to delete it.
    ASSERT_EQ(DeleteUpnpPortMapping(job, 8080), 0);
    calls = gateway.Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[4].soapAction,
              "\"urn:schemas-upnp-org:service:WANIPConnection:1#DeletePortMapping\"");
    EXPECT_NE(calls[4].body.find("<u:DeletePortMapping xmlns:u=\"urn:schemas-upnp-org:service:"
                                 "WANIPConnection:1\"><NewRemoteHost></NewRemoteHost>"
                                 "<NewExternalPort>8080</NewExternalPort><NewProtocol>TCP"
                                 "</NewProtocol></u:DeletePortMapping>"),
              std::string::npos);
}

// A service that is not configured, does not translate addresses or has no external address
// is no route: the next service is mapped.
TEST(UpnpMapping, AnUnconfiguredUntranslatedOrUnaddressedConnectionIsSkipped) {
    const struct {
        const char* action;
        const char* answer;
        bool mappedFirst; // the mapping is asked for before the address is judged
    } cases[] = {
        {"GetConnectionTypeInfo",
         "<u:R><NewConnectionType>Unconfigured</NewConnectionType></u:R>", false},
        {"GetNATRSIPStatus", "<u:R><NewNATEnabled>0</NewNATEnabled></u:R>", false},
        {"GetNATRSIPStatus", "<u:R><NewNATEnabled>false</NewNATEnabled></u:R>", false},
        {"GetExternalIPAddress", "<u:R></u:R>", false},
        {"GetExternalIPAddress",
         "<u:R><NewExternalIPAddress>0.0.0.0</NewExternalIPAddress></u:R>", true},
    };
    for (const auto& c : cases) {
        SsdpResponder ssdp;
        UpnpTestGateway gateway;
        gateway.SetDescription(
            GatewayDescription({{"WANIPConnection:1", "/ip"}, {"WANPPPConnection:1", "/ppp"}}));
        gateway.SetAnswer("/ip", c.action, c.answer);
        ssdp.SetLocation(gateway.Location());
        RecordingJob job;
        wchar_t external[260];
        bool refused = true;
        EXPECT_EQ(MapUpnpPort(job, L"192.168.1.20", 2122, external, 260, 2122, &refused), 0)
            << c.action << c.answer;
        std::vector<std::string> actions = gateway.Actions();
        EXPECT_EQ(std::count(actions.begin(), actions.end(), "/ip#AddPortMapping"),
                  c.mappedFirst ? 1 : 0)
            << c.action << c.answer;
        EXPECT_EQ(actions.back(), "/ppp#AddPortMapping") << c.action << c.answer;
        EXPECT_FALSE(refused);
    }
}

TEST(UpnpMapping, ACancelledSearchEndsWithOne) {
    SsdpResponder ssdp;
    RecordingJob job;
    job.Cancel();
    wchar_t external[260];
    bool refused = false;
    EXPECT_EQ(MapUpnpPort(job, L"192.168.1.20", 2122, external, 260, 2122, &refused), 1);
    EXPECT_EQ(DeleteUpnpPortMapping(job, 2122), 1);
}

TEST(SsdpSearch, TheLocationHeaderIsFoundInAnyCase) {
    const struct {
        const char* answer;
        const char* location;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nLOCATION: http://10.0.0.1:5000/d.xml\r\n\r\n",
         "http://10.0.0.1:5000/d.xml"},
        {"HTTP/1.1 200 OK\r\nlocation:http://10.0.0.1/d.xml\r\nST: x\r\n", "http://10.0.0.1/d.xml"},
        {"HTTP/1.1 200 OK\r\nST: x\r\n\r\n", ""},
        {"HTTP/1.1 200 OK\r\nX-Location: http://evil/\r\n\r\n", ""},
    };
    for (const auto& c : cases) {
        char location[260];
        EXPECT_EQ(FindSsdpLocation(c.answer, location), c.location[0] != 0) << c.answer;
        EXPECT_STREQ(location, c.location) << c.answer;
    }
}
