#include "support/RegistrySandbox.h"
#include "support/WindowTestSupport.h"

#include "quarn/base/LString.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/HelpAddresses.h"
#include "quarn/system/ProductQuery.h"
#include "quarn/system/RunningUnderWine.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/frame/CommandUsage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The maker's hosts of a build made for the tests; the build's own are restored afterwards.
class TestMakerHosts {
public:
    TestMakerHosts() { SetMakerWebHosts(&m_hosts); }
    ~TestMakerHosts() { SetMakerWebHosts(nullptr); }

private:
    MakerWebHosts m_hosts = {L"www.maker.test", L"notify.maker.test", L"maker.test"};
};

// What every address carries in a sandbox without settings.
std::wstring PlainQuery(int helpOpens = 0) {
    return std::wstring(L"?software=Corvane&appname=Corvane%20Customer%20Database&version=3.01") +
           (IsRunningUnderWine() ? L"&wine=1" : L"") + L"&base=crm&domain=maker&instby=dl&help=" +
           std::to_wstring(helpOpens);
}

std::wstring HelpAddress(const wchar_t* topic, bool withUsage) {
    LString url;
    BuildHelpPageUrl(topic, withUsage, url);
    return url.Text();
}

} // namespace

TEST(HelpAddresses, HelpPagesAreOnTheMakersHostWithTheInstallationsQuery) {
    RegistrySandbox sandbox;
    TestMakerHosts hosts;
    ASSERT_TRUE(sandbox.IsActive());
    EXPECT_EQ(HelpAddress(L"login", false),
              L"http://www.maker.test/help/en/corvane/win/login.html" + PlainQuery() +
                  L"&days=0&runs=0");

    // Settings of the installation join the query, encoded.
    WriteSetting(L"Software", L"Ref", L"news letter&x=1");
    WriteSetting(L"Software", L"InstalledBy", L"rp");
    WriteMachineSettingInt(L"Software", L"HelpOpens", 4);
    WriteSettingInt(L"Settings", L"Runs", 12);
    WriteSettingInt(L"Settings", L"InstallDateFirst", static_cast<int>(time(nullptr)) - 3 * 86400);
    std::wstring url = HelpAddress(L"accountweb", false);
    EXPECT_NE(url.find(L"&ref=news%20letter%26x%3D1&"), std::wstring::npos) << url;
    EXPECT_NE(url.find(L"&instby=rp&help=4&days=3&runs=12"), std::wstring::npos) << url;
}

TEST(HelpAddresses, ATopicCannotBreakOutOfThePath) {
    RegistrySandbox sandbox;
    TestMakerHosts hosts;
    std::wstring url = HelpAddress(L"a b\r\nSet-Cookie: x=1/../c", false);
    EXPECT_EQ(url.find(L"\r"), std::wstring::npos);
    EXPECT_EQ(url.find(L"\n"), std::wstring::npos);
    EXPECT_EQ(url.find(L"/../"), std::wstring::npos);
    EXPECT_EQ(url.rfind(L"http://www.maker.test/help/en/corvane/win/a%20b%0D%0A", 0), 0u) << url;
}

TEST(HelpAddresses, TheUsageSampleIsOneOfTheLeadingCommandsAndAbsentWithoutAny) {
    RegistrySandbox sandbox;
    TestMakerHosts hosts;
    ResizeUsageCounts(0);
    EXPECT_EQ(HelpAddress(L"index", true).find(L"&usage="), std::wstring::npos);
    for (int i = 0; i < 300; ++i)
        CountCommandUse(0x12345);
    CountCommandUse(9);
    for (int round = 0; round < 20; ++round) {
        std::wstring url = HelpAddress(L"index", true);
        bool first = url.find(L"&usage=2345FF&days=") != std::wstring::npos;
        bool second = url.find(L"&usage=000901&days=") != std::wstring::npos;
        EXPECT_TRUE(first || second) << url;
    }
    // The service's addresses carry no sample.
    EXPECT_EQ(HelpAddress(L"index", false).find(L"&usage="), std::wstring::npos);
    ResizeUsageCounts(0);
}

TEST(HelpAddresses, DaysSinceTheFirstInstallAreRoundedAndUnknownWithoutADate) {
    RegistrySandbox sandbox;
    int days = -1;
    EXPECT_FALSE(GetDaysSinceFirstInstall(&days));
    WriteSettingInt(L"Settings", L"InstallDateFirst", 1000000);
    struct Case {
        time_t now;
        int days;
    };
    const Case cases[] = {{1000000, 0},
                          {1000000 + 43199, 0},
                          {1000000 + 43200, 1},
                          {1000000 + 180 * 86400 + 100, 180}};
    for (const Case& c : cases) {
        ASSERT_TRUE(GetDaysSinceFirstInstall(&days, c.now));
        EXPECT_EQ(days, c.days) << c.now;
    }
}

TEST(HelpAddresses, KnowledgeBaseArticlesOpenOnTheMakersHost) {
    TestMakerHosts hosts;
    LShellOpenRecorder recorder;
    LString url;
    BuildKnowledgeBaseUrl(10218, url);
    EXPECT_STREQ(url.Text(), L"http://www.maker.test/kb/10218.html");
    EXPECT_TRUE(OpenKnowledgeBaseArticle(10049));
    ASSERT_EQ(recorder.opened.size(), 1u);
    EXPECT_EQ(recorder.opened[0], L"http://www.maker.test/kb/10049.html");
}

TEST(HelpAddresses, TheDesktopsHelpCommandOpensTheTopicsPage) {
    RegistrySandbox sandbox;
    TestMakerHosts hosts;
    LShellOpenRecorder recorder;
    ResizeUsageCounts(0);
    OpenHelpTopic(L"faxsettings");
    EXPECT_TRUE(recorder.opened.empty()); // nothing installed yet
    InstallDesktopHelpAddress();
    OpenHelpTopic(L"faxsettings");
    SetHelpAddressBuilder(nullptr);
    ASSERT_EQ(recorder.opened.size(), 1u);
    // HelpOpens was counted twice before the address was built.
    EXPECT_EQ(recorder.opened[0], L"http://www.maker.test/help/en/corvane/win/faxsettings.html" +
                                      PlainQuery(2) + L"&days=0&runs=0");
}
