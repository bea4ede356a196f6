// The uninstall report as the maker's report service receives it.

#include "UninstallFixture.h"

#include "crm/install/UninstallReport.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/frame/CommandUsage.h"

#include <string>

TEST_F(UninstallTest, TheReportCarriesItsPairsInOrderWithTheCommentAsUtf8) {
    ReportServer server;
    WriteMachineSetting(L"Settings", L"InstallDate", L"1797000000");
    for (int i = 0; i < 3; ++i)
        CountCommandUse(0x1234);
    SendUninstallReport("Problem", L"Crashes & freezes: \u00fcber-slow \u20ac=100%");
    EXPECT_EQ(server.Body(),
              "software=Corvane&version=3.01&report=UINSTALL"
              "&text=Problem-Crashes%20%26%20freezes%3A%20%C3%BCber-slow%20%E2%82%AC%3D100%25"
              "&language=en&platform=Win&wine=1&extra1=1797000000&usage=123403");
    ASSERT_FALSE(server.RequestLines().empty());
    EXPECT_EQ(server.RequestLines().back(), "POST /cgi-bin/report.exe HTTP/1.0");
}

TEST_F(UninstallTest, AReportWithoutInstallDateOrUsageSaysZeroAndEndsThere) {
    ReportServer server;
    SendUninstallReport("NotUsed", L"");
    EXPECT_EQ(server.Body(), "software=Corvane&version=3.01&report=UINSTALL&text=NotUsed-"
                             "&language=en&platform=Win&wine=1&extra1=0");
}
