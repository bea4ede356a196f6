#include "VersionCheckFixture.h"

#include "quarn/about/OsSupportGate.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/ProcessGlobals.h"
#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/frame/FrameAddresses.h"

#include "support/DialogDriving.h"

#include <gtest/gtest.h>

namespace {

constexpr char kNoNewer[] = "version=3.01&info=http://maker.test/301.html&download=http://maker.test/s.exe";
constexpr char kNewer[] = "version=3.02&info=http://maker.test/302.html&download=http://maker.test/s.exe";

// The Windows the gate sees, and the command line it reads, for one test.
class GateScope {
public:
    GateScope(unsigned major, unsigned minor, const wchar_t* commandLine) {
        SetWindowsVersionSeam(major, minor);
        SplitProcessCommandLine(commandLine);
    }
    ~GateScope() {
        SetWindowsVersionSeam(0, 0);
        SplitProcessCommandLine(L"Corvane.exe");
    }
};

std::wstring ProductPage() {
    wchar_t page[260];
    GetProductHomePage(page);
    return page;
}

} // namespace

TEST(OsSupportGate, EachStartAnswersAsTheSystemTheSettingsAndTheVersionFileSay) {
    struct Case {
        const char* name;
        unsigned major, minor;
        const wchar_t* commandLine;
        int osCheck, newerVersion; // stored before, 0 for none
        std::string answer;
        std::vector<std::pair<std::wstring, BoxAnswerer::Answer>> answers;
        bool runs;
        std::vector<std::wstring> boxes;
        size_t requests;
        int osCheckAfter, newerVersionAfter;
        bool opensProductPage;
    };
    const auto getNew = std::make_pair(std::wstring(L"Updated Version Required"),
                                       Click(L"Get New Version"));
    const auto cancel = std::make_pair(std::wstring(L"Updated Version Required"), Click(L"Cancel"));
    const std::vector<std::wstring> asked = {L"Updated Version Required"};
    const Case cases[] = {
        {"Windows 10", 10, 0, L"Corvane.exe", 0, 0, OkAnswer(kNewer), {}, true, {}, 0, 0, 0, false},
        {"Windows 10 at logon", 10, 0, L"Corvane.exe -logon", 0, 0, OkAnswer(kNewer), {}, true, {},
         0, 0, 0, false},
        {"newer Windows at logon", 10, 1, L"Corvane.exe -logon", 0, 0, OkAnswer(kNoNewer), {},
         false, {}, 0, 0, 0, false},
        {"newer Windows, the service", 11, 0, L"Corvane.exe -service", 0, 0, OkAnswer(kNewer), {},
         true, {}, 0, 0, 0, false},
        {"confirmed for this Windows", 10, 1, L"Corvane.exe", 1001, 0, OkAnswer(kNewer), {}, true,
         {}, 0, 1001, 0, false},
        {"confirmed for another Windows", 11, 0, L"Corvane.exe", 1001, 0, OkAnswer(kNoNewer),
         {getNew}, true, asked, 1, 1100, 0, false},
        {"no newer version", 10, 1, L"Corvane.exe -installer", 0, 0, OkAnswer(kNoNewer), {getNew},
         true, asked, 1, 1001, 0, false},
        {"the question cancelled", 10, 1, L"Corvane.exe", 0, 0, OkAnswer(kNoNewer), {cancel}, false,
         asked, 0, 0, 0, false},
        {"a newer version found", 10, 1, L"Corvane.exe", 0, 0, OkAnswer(kNewer), {getNew}, false,
         asked, 1, 0, 302, true},
        {"a newer version known", 10, 1, L"Corvane.exe", 0, 302, OkAnswer(kNoNewer), {getNew}, false,
         asked, 0, 0, 302, true},
        {"a known version no newer than this one", 10, 1, L"Corvane.exe", 0, 301, OkAnswer(kNoNewer),
         {getNew}, true, asked, 1, 1001, 301, false},
        {"no version information", 10, 1, L"Corvane.exe", 0, 0, "HTTP/1.0 404 Not Found\r\n\r\n",
         {getNew}, true, asked, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        VersionCheckFixture fixture;
        ASSERT_TRUE(fixture.sandbox.IsActive());
        fixture.ServeVersionFile(c.answer);
        if (c.osCheck)
            WriteUserSettingInt(L"Settings", L"OSCheck", c.osCheck);
        if (c.newerVersion)
            WriteUserSettingInt(L"Settings", L"NewerVersion", c.newerVersion);
        GateScope scope(c.major, c.minor, c.commandLine);
        BoxAnswerer answerer(c.answers);
        EXPECT_EQ(CheckOsSupport(), c.runs) << c.name;
        EXPECT_EQ(answerer.seen, c.boxes) << c.name;
        EXPECT_EQ(fixture.VersionFileRequests(), c.requests) << c.name;
        EXPECT_EQ(ReadUserSettingInt(L"Settings", L"OSCheck", 0), c.osCheckAfter) << c.name;
        EXPECT_EQ(ReadUserSettingInt(L"Settings", L"NewerVersion", 0), c.newerVersionAfter)
            << c.name;
        std::vector<std::wstring> opened;
        if (c.opensProductPage)
            opened.push_back(ProductPage());
        EXPECT_EQ(fixture.opened.opened, opened) << c.name;
    }
}

TEST(OsSupportGate, AsksOnceForAWindowsVersionOnceNoNewerVersionIsFound) {
    VersionCheckFixture fixture;
    ASSERT_TRUE(fixture.sandbox.IsActive());
    fixture.ServeVersionFile(OkAnswer(kNoNewer));
    GateScope scope(10, 1, L"Corvane.exe");
    {
        BoxAnswerer answerer({{L"Updated Version Required", Click(L"Get New Version")}});
        EXPECT_TRUE(CheckOsSupport());
        EXPECT_EQ(answerer.seen.size(), 1u);
    }
    for (int start = 0; start < 2; ++start) {
        BoxAnswerer answerer({});
        EXPECT_TRUE(CheckOsSupport());
        PumpFor(300);
        EXPECT_TRUE(answerer.seen.empty()) << "start " << start;
    }
    EXPECT_EQ(fixture.VersionFileRequests(), 1u);
}

TEST(OsSupportGate, CancellingTheCheckEndsTheProgram) {
    VersionCheckFixture fixture;
    ASSERT_TRUE(fixture.sandbox.IsActive());
    // The answer never ends while the test waits, so only Cancel ends the check.
    fixture.server.SetHoldOpenMs(8000);
    fixture.ServeVersionFile("HTTP/1.0 200 OK\r\n\r\nversion=3.01&info=x");
    GateScope scope(10, 1, L"Corvane.exe");
    bool cancelled = false;
    BoxAnswerer answerer({{L"Updated Version Required", [&](HWND box) {
                               ClickButtonWithText(box, L"Get New Version");
                               WhenWindowShows(L"Checking for Updates", [&](HWND progress) {
                                   PumpFor(500);
                                   cancelled = ClickButtonWithText(progress, L"Cancel");
                               });
                           }}});
    EXPECT_FALSE(CheckOsSupport());
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(ReadUserSettingInt(L"Settings", L"OSCheck", 0), 0);
    EXPECT_TRUE(fixture.opened.opened.empty());
}
