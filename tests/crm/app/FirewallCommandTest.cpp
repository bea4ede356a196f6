// The elevated "-firewall" command as a child process of its own (the program's entry with a
// recording firewall): which ports it opens, its exit code, and the desktop's wait for it.

#include "quarn/web/InternetRoutingClients.h"
#include "quarn/web/WindowsFirewall.h"
#include "support/ChildProcess.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kRuleName[] = "Corvane Customer Database TCP/IP Port";

class FirewallCommandTest : public ::testing::Test {
protected:
    FirewallCommandTest() : record(folder.Join(L"opened.txt")) {
        SetEnvironmentVariableW(L"CORVANE_FIREWALL_RECORD", record.c_str());
    }
    ~FirewallCommandTest() override {
        SetEnvironmentVariableW(L"CORVANE_FIREWALL_RECORD", nullptr);
        SetEnvironmentVariableW(L"CORVANE_FIREWALL_REFUSE", nullptr);
    }
    void Refuse(const wchar_t* port) { SetEnvironmentVariableW(L"CORVANE_FIREWALL_REFUSE", port); }
    // What the command opened ("" when it opened nothing).
    std::string Opened() {
        if (GetFileAttributesW(record.c_str()) == INVALID_FILE_ATTRIBUTES)
            return "";
        return ReadFileBytes(record);
    }

    TestFolder folder;
    std::wstring record;
};

} // namespace

TEST_F(FirewallCommandTest, OpensEachListedPortAndExitsWithZeroOnlyWhenAllWereOpened) {
    const std::string both = std::string("1122 6 ") + kRuleName + "\n1123 6 " + kRuleName + "\n";
    const struct {
        const wchar_t* arguments;
        const wchar_t* refuse;
        int exitCode;
        std::string opened;
    } cases[] = {
        {L"-firewall \"1122,1123\" 6 \"Corvane Customer Database TCP/IP Port\"", L"", 0, both},
        // A refused rule fails the command; the other port is opened all the same.
        {L"-firewall 1122,1123 6 \"Corvane Customer Database TCP/IP Port\"", L"1122", 1, both},
        {L"-firewall 1122,,1123 6 x", L"", 1, ""},
        {L"-firewall 1122 tcp x", L"", 1, ""},
        {L"-firewall", L"", 1, ""},
    };
    for (const auto& c : cases) {
        DeleteFileW(record.c_str());
        Refuse(c.refuse);
        ChildProcess child;
        ASSERT_TRUE(child.Start(L"firewall_command", c.arguments));
        EXPECT_EQ(child.Wait(30000), c.exitCode) << testing::PrintToString(c.arguments);
        EXPECT_EQ(Opened(), c.opened) << testing::PrintToString(c.arguments);
    }
}

// The desktop starts the elevated copy with the port list and waits for its end: its exit
// code is the answer, so a refused rule is never reported as opened.
TEST_F(FirewallCommandTest, TheDesktopsAnswerIsTheElevatedCopysExitCode) {
    std::wstring program = HelperFolder() + L"\\firewall_command.exe";
    LWindowsFirewall firewall(program.c_str());
    SetFirewallPorts(&firewall);
    const uint16_t ports[] = {1122, 1123};
    const std::wstring name(kRuleName, kRuleName + sizeof kRuleName - 1);
    for (bool refuse : {false, true}) {
        DeleteFileW(record.c_str());
        Refuse(refuse ? L"1123" : L"");
        EXPECT_EQ(GetInternetRoutingClients().OpenFirewallPorts(ports, 2, name.c_str()), !refuse);
        EXPECT_EQ(Opened(), std::string("1122 6 ") + kRuleName + "\n1123 6 " + kRuleName + "\n");
    }
    EXPECT_FALSE(GetInternetRoutingClients().OpenFirewallPorts(ports, 0, name.c_str()));
    SetFirewallPorts(nullptr);
}
