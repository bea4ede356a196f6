#include "RoutingFixture.h"

#include "crm/webaccess/AccessAddresses.h"
#include "crm/webaccess/WebAccessSettings.h"
#include "quarn/base/LString.h"

// Each local mode gives its address; the public one follows the public mode.
TEST_F(RoutingTest, LocalAddressModes) {
    Put(L"Routing", L"StaticIPAddress", L"198.51.100.7");
    struct Case {
        int mode;
        bool scopeId;
        const wchar_t* address;
    } cases[] = {
        {kLocalAutomatic, false, L"192.168.1.5"}, {kLocalAutomatic, true, L"officepc"},
        {kLocalStaticAddress, true, L"192.168.1.5"}, {kLocalHostName, false, L"officepc"},
        {kLocalHostFqdn, false, L"officepc.example.lan"},
        {kLocalPublicAddress, false, L"198.51.100.7"},
    };
    for (const Case& c : cases) {
        m_network.scopeId = c.scopeId;
        LString address;
        GetLocalAddress(c.mode, address);
        EXPECT_STREQ(address.Text(), c.address) << c.mode << " " << c.scopeId;
    }
}

TEST_F(RoutingTest, PublicAddressModes) {
    Put(L"Routing", L"DomainName", L"crm.example.com");
    struct Case {
        int mode;
        const wchar_t* stored;
        const wchar_t* address;
    } cases[] = {
        {kPublicAutoDetected, L"198.51.100.7", L"198.51.100.7"},
        {kPublicSpecified, L"198.51.100.8", L"198.51.100.8"},
        {kPublicDomainName, L"198.51.100.8", L"crm.example.com"},
        {kPublicNotUsed, L"198.51.100.9", L"198.51.100.9"},
        // Nothing stored: this computer's address.
        {kPublicAutoDetected, L"", L"192.168.1.5"},
    };
    for (const Case& c : cases) {
        Put(L"Routing", L"StaticIPAddress", c.stored);
        LString address;
        GetPublicAddress(c.mode, address);
        EXPECT_STREQ(address.Text(), c.address) << c.mode;
    }
}

// Port 80 needs no port in the address; the public port follows the local one until set.
TEST_F(RoutingTest, AccessUrlsCarryThePortUnlessItIs80) {
    Put(L"Routing", L"StaticIPAddress", L"198.51.100.7");
    struct Case {
        const wchar_t* port;
        const wchar_t* publicPort;
        const wchar_t* local;
        const wchar_t* publicUrl;
    } cases[] = {
        {L"80", L"", L"http://192.168.1.5", L"http://198.51.100.7"},
        {L"80", L"8080", L"http://192.168.1.5", L"http://198.51.100.7:8080"},
        {L"1122", L"80", L"http://192.168.1.5:1122", L"http://198.51.100.7"},
        {L"", L"", L"http://192.168.1.5:2122", L"http://198.51.100.7:2122"},
    };
    WebAccessAddresses addresses;
    for (const Case& c : cases) {
        Put(L"WebServer", L"Port", c.port);
        Put(L"WebServer", L"PublicPort", c.publicPort);
        LString local, publicUrl;
        addresses.GetLocalUrl(local);
        addresses.GetPublicUrl(publicUrl);
        EXPECT_STREQ(local.Text(), c.local) << c.port;
        EXPECT_STREQ(publicUrl.Text(), c.publicUrl) << c.port;
    }
}

// A new port is stored once and only when it differs from the one in use.
TEST_F(RoutingTest, SetWebServerPortStoresOnlyAChange) {
    EXPECT_FALSE(SetWebServerPort(2122)); // the default under Wine
    EXPECT_EQ(Get(L"WebServer", L"Port"), L"");
    EXPECT_TRUE(SetWebServerPort(8080));
    EXPECT_EQ(Get(L"WebServer", L"Port"), L"8080");
    EXPECT_FALSE(SetWebServerPort(8080));
}

// A new problem is shown again; the same one found again is not.
TEST_F(RoutingTest, StoringAProblemResetsItsShownFlagOnlyWhenItChanges) {
    StoreRoutingProblem(L"first", kArticleUpnpChanged);
    SetRoutingFlag(L"ErrorDisplayed", true);
    StoreRoutingProblem(L"first", kArticleUpnpChanged);
    EXPECT_EQ(Get(L"Routing", L"ErrorDisplayed"), L"1");
    StoreRoutingProblem(L"second", kArticleUpnpChanged);
    EXPECT_EQ(Get(L"Routing", L"ErrorDisplayed"), L"");
    ClearRoutingProblem();
    EXPECT_EQ(Get(L"Routing", L"Error"), L"");
    EXPECT_EQ(Get(L"Routing", L"ErrorKB"), L"");
}
