#include <winsock2.h> // before windows.h, for the test server

#include "crm/components/CompanionProgramCommands.h"
#include "crm/main/DesktopParts.h"
#include "quarn/install/ComponentDownload.h"
#include "quarn/net/MakerWebServices.h"
#include "support/RegistrySandbox.h"
#include "support/WindowTestSupport.h"
#include "support/net/HttpTestServer.h"

#include <gtest/gtest.h>

namespace {

bool Online() {
    return true;
}

} // namespace

// Each Suite button asks the component site for its own program's setup; with none there
// the program's page opens instead.
TEST(CompanionProgramCommands, EachButtonInstallsItsOwnProgram) {
    RegistrySandbox registry;
    ASSERT_TRUE(registry.IsActive());
    HttpTestServer site;
    std::string hostText = site.HostText();
    std::wstring host(hostText.begin(), hostText.end());
    MakerWebHosts hosts = {host.c_str(), host.c_str(), L"example.com"};
    SetMakerWebHosts(&hosts);
    SetComponentConnectivityTest(Online);
    LShellOpenRecorder opened;
    AttachCompanionPrograms();
    const struct {
        int command;
        const char* setup;
    } cases[] = {
        {4201, "invcsetup"}, {4202, "invtsetup"}, {4203, "bkkpsetup"}, {4204, "mrwgsetup"},
        {4205, "mailsetup"}, {4206, "schdsetup"}, {4207, "timesetup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        opened.opened.clear();
        size_t before = site.RequestLines().size();
        DesktopParts().companionPrograms->StartCompanionProgram(nullptr, c.command);
        std::string path = std::string("/components/") + c.setup + ".exe";
        ASSERT_EQ(site.RequestLines().size(), before + 2);
        EXPECT_EQ(site.RequestLines()[before].rfind("GET " + path, 0), 0u);
        ASSERT_EQ(opened.opened.size(), 1u);
        EXPECT_EQ(opened.opened[0], L"http://" + host + std::wstring(path.begin(), path.end()));
    }
    SetComponentConnectivityTest(nullptr);
    SetMakerWebHosts(nullptr);
}
