#include "VersionCheckFixture.h"

#include "quarn/about/NewsletterPage.h"
#include "quarn/about/UpdateCheck.h"
#include "quarn/base/LString.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/frame/FrameAddresses.h"

#include <gtest/gtest.h>

namespace {

constexpr char kCurrent[] = "version=3.01&info=http://maker.test/corvane/301.html&download=http://"
                            "maker.test/corvane/setup.exe";
constexpr char kNewer[] = "version=3.5&info=http://maker.test/corvane/350.html&download=http://"
                          "maker.test/corvane/setup.exe";

std::wstring NewsletterAddress() {
    LString url;
    BuildNewsletterPageUrl(url);
    return url.Text();
}

} // namespace

TEST(UpdateCheck, EachVersionFileLeadsToItsBoxAndOpensOnlyWebPages) {
    struct Case {
        const char* name;
        std::string answer;
        std::vector<std::pair<std::wstring, BoxAnswerer::Answer>> answers;
        std::vector<std::wstring> boxes;
        std::vector<std::wstring> opened;
    };
    const Case cases[] = {
        {"current, sign up, follow on Facebook",
         OkAnswer(kCurrent),
         {{L"Version Current", Click(L"Sign Up")}, {L"Follow Vantor Software Releases", ClickId(5001)}},
         {L"Version Current", L"Follow Vantor Software Releases"},
         {L"<newsletter>", kFacebookPage}},
        {"current, maybe later, follow on Google+",
         OkAnswer(kCurrent),
         {{L"Version Current", Click(L"Maybe Later")},
          {L"Follow Vantor Software Releases", ClickId(5000)}},
         {L"Version Current", L"Follow Vantor Software Releases"},
         {kGooglePlusPage}},
        {"current, no follow",
         OkAnswer(kCurrent),
         {{L"Version Current", Click(L"Maybe Later")},
          {L"Follow Vantor Software Releases", ClickId(IDCLOSE)}},
         {L"Version Current", L"Follow Vantor Software Releases"},
         {}},
        {"newer, view",
         OkAnswer(kNewer),
         {{L"Updated Version Available", Click(L"View")}},
         {L"Updated Version Available"},
         {L"http://maker.test/corvane/350.html"}},
        {"newer, cancel",
         OkAnswer(kNewer),
         {{L"Updated Version Available", Click(L"Cancel")}},
         {L"Updated Version Available"},
         {}},
        {"newer with a file: address",
         OkAnswer("version=3.5&info=file:///C:/windows/notepad.exe&download=x"),
         {{L"Updated Version Available", Click(L"View")}},
         {L"Updated Version Available"},
         {}},
        {"no download= key",
         OkAnswer("version=3.5&info=http://maker.test/corvane/350.html"),
         {{L"No Version Information", Click(L"OK")}},
         {L"No Version Information"},
         {}},
        {"a missing file, whose error page has the keys",
         "HTTP/1.0 404 Not Found\r\n\r\nversion=3.5&info=http://maker.test/&download=x",
         {{L"No Version Information", Click(L"OK")}},
         {L"No Version Information"},
         {}},
    };
    for (const Case& c : cases) {
        VersionCheckFixture fixture;
        ASSERT_TRUE(fixture.sandbox.IsActive());
        fixture.ServeVersionFile(c.answer);
        BoxAnswerer answerer(c.answers);
        ShowUpdateCheckResult(nullptr);
        std::vector<std::wstring> expectedOpened;
        for (const std::wstring& page : c.opened)
            expectedOpened.push_back(page == L"<newsletter>" ? NewsletterAddress() : page);
        EXPECT_EQ(answerer.seen, c.boxes) << c.name;
        EXPECT_EQ(fixture.opened.opened, expectedOpened) << c.name;
        EXPECT_EQ(fixture.VersionFileRequests(), 1u) << c.name;
    }
}

TEST(UpdateCheck, FailsWhenTheHostCannotBeReached) {
    VersionCheckFixture fixture;
    MakerWebHosts closed = {L"127.0.0.1:1", L"127.0.0.1:1", L"maker.test"};
    SetMakerWebHosts(&closed);
    LUpdateCheckResult result;
    EXPECT_EQ(RunUpdateCheck(nullptr, &result), kWaitFailed);
    EXPECT_TRUE(fixture.opened.opened.empty());
}

TEST(NewsletterPage, CarriesTheVersionAndTheSendersAddressEncoded) {
    VersionCheckFixture fixture;
    ASSERT_TRUE(fixture.sandbox.IsActive());
    std::wstring page = fixture.SiteAddress() + L"/software/newsletter.html";
    struct Case {
        const wchar_t* sender;
        std::wstring expected;
    } cases[] = {
        {L"", page + L"?software=Corvane&version=3.01"},
        {L"ann@example.com", page + L"?software=Corvane&version=3.01&email=ann%40example.com"},
        {L"a+b&c@example.com", page + L"?software=Corvane&version=3.01&email=a%2Bb%26c%40example.com"},
    };
    for (const Case& c : cases) {
        WriteSetting(L"Email", L"ReplyToEmail", c.sender);
        EXPECT_EQ(NewsletterAddress(), c.expected) << testing::PrintToString(c.sender);
        fixture.opened.opened.clear();
        OpenNewsletterPage();
        EXPECT_EQ(fixture.opened.opened, std::vector<std::wstring>{c.expected});
    }
}
