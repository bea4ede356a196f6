// Opening firewall ports: directly in the service, through the elevated command on the
// desktop, the command's parameters and what the command accepts.

#include "quarn/system/ProcessGlobals.h"
#include "quarn/web/FirewallPorts.h"
#include "tests/support/web/RecordingFirewall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const uint16_t kPorts[] = {1122, 1123};

} // namespace

TEST(FirewallPorts, TheDesktopHandsTheWholeListToTheElevatedCommand) {
    RecordingFirewall firewall;
    EXPECT_TRUE(OpenFirewallPortList(kPorts, 2, L"Web"));
    firewall.refused = 1123;
    EXPECT_FALSE(OpenFirewallPortList(kPorts, 2, L"Web"));
    EXPECT_FALSE(OpenFirewallPortList(kPorts, 0, L"Web"));
    EXPECT_EQ(firewall.calls,
              (std::vector<std::wstring>{L"elevated 1122 1123 Web", L"elevated 1122 1123 Web"}));
}

TEST(FirewallPorts, TheServiceOpensEachPortItselfAndFailsWhenOneWasRefused) {
    SetServiceMode(); // this test's process only
    RecordingFirewall firewall;
    EXPECT_TRUE(OpenFirewallPortList(kPorts, 2, L"Web"));
    firewall.refused = 1122;
    EXPECT_FALSE(OpenFirewallPortList(kPorts, 2, L"Web"));
    EXPECT_EQ(firewall.calls, (std::vector<std::wstring>{L"direct 1122 6 Web", L"direct 1123 6 Web",
                                                         L"direct 1122 6 Web",
                                                         L"direct 1123 6 Web"}));
}

TEST(FirewallPorts, WithoutAFirewallNothingIsOpened) {
    EXPECT_FALSE(OpenFirewallPortList(kPorts, 2, L"Web"));
    EXPECT_FALSE(RunFirewallCommand(L"1122", L"6", L"Web"));
}

TEST(FirewallPorts, TheCommandTakesOnlyASoundPortListAndProtocol) {
    const struct {
        const wchar_t* ports;
        const wchar_t* protocol;
        bool opened;
        std::vector<std::wstring> calls;
    } cases[] = {
        {L"1122,1123", L"6", true, {L"direct 1122 6 n", L"direct 1123 6 n"}},
        {L"65535", L"17", true, {L"direct 65535 17 n"}},
        {L"", L"6", false, {}},
        {L"1122,", L"6", false, {}},
        {L",1122", L"6", false, {}},
        {L"0", L"6", false, {}},
        {L"65536", L"6", false, {}},
        {L"1122 1123", L"6", false, {}},
        {L"1122", L"", false, {}},
        {L"1122", L"6x", false, {}},
        {L"1122", L"256", false, {}},
    };
    for (const auto& c : cases) {
        RecordingFirewall firewall;
        EXPECT_EQ(RunFirewallCommand(c.ports, c.protocol, L"n"), c.opened)
            << testing::PrintToString(c.ports);
        EXPECT_EQ(firewall.calls, c.calls) << testing::PrintToString(c.ports);
    }
}

TEST(FirewallPorts, TheCommandsParametersQuoteTheName) {
    wchar_t text[128];
    ASSERT_TRUE(FormatFirewallCommand(text, 128, kPorts, 2, L"Corvane Customer Database TCP/IP Port"));
    EXPECT_STREQ(text, L"-firewall 1122,1123 6 \"Corvane Customer Database TCP/IP Port\"");
    // A quote would end the name early; a list that does not fit is not cut.
    EXPECT_FALSE(FormatFirewallCommand(text, 128, kPorts, 2, L"a \"b\""));
    EXPECT_FALSE(FormatFirewallCommand(text, 20, kPorts, 2, L"name"));
    EXPECT_FALSE(FormatFirewallCommand(text, 128, kPorts, 0, L"name"));
}
