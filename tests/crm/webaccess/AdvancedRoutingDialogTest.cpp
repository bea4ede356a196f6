#include "DesktopRoutingFixture.h"

#include "crm/webaccess/AdvancedRoutingDialog.h"
#include "crm/webaccess/WebAccessSettings.h"
#include "support/DialogDriving.h"

#include <commctrl.h>

namespace {

void SelectMode(HWND dialog, int comboId, int mode) {
    SendDlgItemMessageW(dialog, comboId, CB_SETCURSEL, mode, 0);
    SendCommand(dialog, comboId, CBN_SELCHANGE);
}

std::wstring ItemText(HWND dialog, int id) {
    return TextOf(GetDlgItem(dialog, id));
}

} // namespace

// Browsers refuse port 21, so it is asked about (Cancel keeps the dialog); 22 is not.
TEST_F(DesktopRoutingTest, ReservedPortIsAskedAbout) {
    struct Case {
        int portId;
        const wchar_t* setting;
    } cases[] = {{kLocalPortId, L"Port"}, {kPublicPortId, L"PublicPort"}};
    Put(L"WebServer", L"PublicEnabled", L"1");
    for (const Case& c : cases) {
        std::wstring asked;
        bool stayed = false;
        EXPECT_TRUE(RunAdvancedDialog([&](HWND dialog) {
            SetItemText(dialog, c.portId, L"21");
            AnswerBox(kReservedPortCaption, L"Cancel", &asked);
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
            stayed = IsWindowVisible(dialog) != FALSE;
            AnswerBox(kReservedPortCaption, L"Continue");
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        }));
        EXPECT_TRUE(stayed);
        EXPECT_NE(asked.find(L"Many web browsers do not allow http or https access to port 21."),
                  std::wstring::npos);
        EXPECT_EQ(Get(L"WebServer", c.setting), L"21");

        EXPECT_TRUE(RunAdvancedDialog([&](HWND dialog) {
            SetItemText(dialog, c.portId, L"22");
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        }));
        EXPECT_EQ(Get(L"WebServer", c.setting), L"22");
    }
}

// A port outside 1 to 65535 is refused at its box; nothing is stored.
TEST_F(DesktopRoutingTest, PortOutOfRangeIsRefused) {
    for (const wchar_t* typed : {L"0", L"65536", L""}) {
        std::wstring balloon;
        EXPECT_FALSE(RunAdvancedDialog([&](HWND dialog) {
            SetItemText(dialog, kLocalPortId, typed);
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
            balloon = BalloonTextOf(dialog, kLocalPortId);
        }));
        EXPECT_EQ(balloon, kPortRangeText) << typed;
        EXPECT_EQ(Get(L"WebServer", L"Port"), L"");
    }
}

// OK with nothing changed keeps the tested state and writes nothing; a change is stored and
// makes the configuration untested.
TEST_F(DesktopRoutingTest, OkStoresOnlyWhatChanged) {
    Put(L"Routing", L"Tested", L"1");
    Put(L"Routing", L"DomainName", L"crm.example.com");
    EXPECT_TRUE(RunAdvancedDialog([&](HWND dialog) { PressOk(dialog); }));
    EXPECT_EQ(Get(L"Routing", L"Tested"), L"1");
    EXPECT_EQ(Get(L"Routing", L"LocalAddressMode"), L"");
    EXPECT_EQ(Get(L"Routing", L"PublicAddressMode"), L"");
    EXPECT_EQ(Get(L"Routing", L"StaticIPAddress"), L"");
    EXPECT_EQ(Get(L"WebServer", L"Port"), L"");

    Put(L"WebServer", L"PublicEnabled", L"1");
    EXPECT_TRUE(RunAdvancedDialog([&](HWND dialog) {
        SelectMode(dialog, kLocalModeId, kLocalHostName);
        EXPECT_EQ(ItemText(dialog, kLocalAddressId), L"officepc");
        SelectMode(dialog, kPublicModeId, kPublicDomainName);
        EXPECT_EQ(ItemText(dialog, kPublicAddressId), L"crm.example.com");
        SetItemText(dialog, kPublicAddressId, L"office.example.com");
        PressOk(dialog);
    }));
    EXPECT_EQ(Get(L"Routing", L"LocalAddressMode"), L"2");
    EXPECT_EQ(Get(L"Routing", L"PublicAddressMode"), L"2");
    EXPECT_EQ(Get(L"Routing", L"DomainName"), L"office.example.com");
    EXPECT_EQ(Get(L"Routing", L"Tested"), L"0");
}

// The modes are listed with the address each gives; the public part waits for internet access.
TEST_F(DesktopRoutingTest, DialogListsTheModesWithTheirAddresses) {
    for (bool publicEnabled : {false, true}) {
        Put(L"WebServer", L"PublicEnabled", publicEnabled ? L"1" : L"0");
        RunAdvancedDialog([&](HWND dialog) {
            wchar_t text[260] = {};
            SendDlgItemMessageW(dialog, kLocalModeId, CB_GETLBTEXT, kLocalHostFqdn,
                                reinterpret_cast<LPARAM>(text));
            EXPECT_STREQ(text, L"Host FQDN [officepc.example.lan]");
            EXPECT_EQ(ItemText(dialog, kLocalPortId), L"2122");
            for (int id : {kPublicPortId, kPublicPortSpinId, kPublicModeId})
                EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE, publicEnabled) << id;
        });
    }
}

// Choosing an auto-detected public address behind a router asks the reachability service.
TEST_F(DesktopRoutingTest, PublicModeAsksForThePublicAddressBehindARouter) {
    Put(L"WebServer", L"PublicEnabled", L"1");
    Put(L"Routing", L"PublicAddressMode", L"3");
    for (int answer : {kRoutingDone, kRoutingFailed}) {
        m_clients.answers.publicAddressResult = answer;
        m_clients.answers.publicAddress = answer == kRoutingDone ? L"198.51.100.9" : L"";
        bool failedBox = false;
        RunAdvancedDialog([&](HWND dialog) {
            if (answer != kRoutingDone)
                WhenWindowShows(L"IP Detection Failed", [&](HWND box) {
                    failedBox = StaticTextsOf(box).find(L"Could not get Public IP") !=
                                std::wstring::npos;
                    ClickButtonWithText(box, L"Continue");
                });
            SelectMode(dialog, kPublicModeId, kPublicAutoDetected);
            EXPECT_EQ(ItemText(dialog, kPublicAddressId), m_clients.answers.publicAddress);
        });
        EXPECT_EQ(failedBox, answer != kRoutingDone);
    }
    EXPECT_EQ(m_clients.Calls(), L"Public Public");
}

// "Test Connection" tests the public port and says how it went.
TEST_F(DesktopRoutingTest, TestConnectionReportsTheResult) {
    Put(L"WebServer", L"PublicEnabled", L"1");
    Put(L"WebServer", L"PublicPort", L"8080");
    struct Case {
        int reach;
        const wchar_t* said;
    } cases[] = {{kRoutingDone, L"Test connection to port 8080 succeeded"},
                 {kRoutingFailed, L"Test connection to port 8080 failed"}};
    for (const Case& c : cases) {
        m_clients.answers.reachResults = {c.reach};
        std::wstring said;
        RunAdvancedDialog([&](HWND dialog) {
            AnswerBox(L"Corvane Customer Database", L"Continue", &said);
            SendCommand(dialog, kTestConnectionId, BN_CLICKED);
        });
        EXPECT_NE(said.find(c.said), std::wstring::npos) << said;
    }
    EXPECT_EQ(m_clients.Calls(), L"Test(8080) Test(8080)");
}

// "Open Firewall" opens the local and the public port and tells success only after it.
TEST_F(DesktopRoutingTest, OpenFirewallOpensBothPorts) {
    Put(L"WebServer", L"PublicPort", L"8080");
    struct Case {
        bool opened;
        const wchar_t* said;
    } cases[] = {{true, L"Open firewall successful."}, {false, L"Error opening firewall."}};
    for (const Case& c : cases) {
        m_clients.answers.firewallResult = c.opened;
        m_clients.calls.clear();
        std::wstring said;
        RunAdvancedDialog([&](HWND dialog) {
            AnswerBox(L"Corvane Customer Database", L"Continue", &said);
            SendCommand(dialog, kOpenFirewallId, BN_CLICKED);
        });
        EXPECT_NE(said.find(c.said), std::wstring::npos) << said;
        EXPECT_EQ(m_clients.Calls(),
                  L"Firewall(2122,8080;Corvane Customer Database TCP/IP Port)");
    }
}

// A picture of the dialog for a person to look at.
TEST_F(DesktopRoutingTest, AdvancedDialogScreenshot) {
    if (!getenv("CORVANE_ARTIFACTS"))
        GTEST_SKIP() << "no artifacts folder";
    Put(L"WebServer", L"PublicEnabled", L"1");
    Put(L"Routing", L"StaticIPAddress", L"198.51.100.7");
    bool saved = false;
    RunAdvancedDialog([&](HWND dialog) {
        PumpFor(200);
        saved = SaveWindowScreenshot(dialog, "advanced-routing-options");
    });
    EXPECT_TRUE(saved);
}
