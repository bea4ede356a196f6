// The maker's pages the program opens: the product query in its order, values encoded once, the
// thank-you pages and the counted runs that ask for the exit rating.

#include "FeedbackFixture.h"

#include "quarn/base/DateTimeText.h"
#include "quarn/base/LString.h"
#include "quarn/feedback/ExitRating.h"
#include "quarn/feedback/FeedbackPages.h"
#include "quarn/feedback/ProductWebLinks.h"
#include "quarn/feedback/UsagePrompts.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/ProductQuery.h"
#include "quarn/ui/frame/FrameParts.h"
#include "support/RecordingScheduler.h"

#include <vector>

namespace {

// An odd second: the survey's lottery never draws on it.
constexpr time_t kOddSecond = 1510000001;
constexpr time_t kDay = 86400;

int g_health = 0;
bool FakeHealth(int* health) {
    *health = g_health;
    return true;
}

class CountingRelatedPrograms : public LFrameRelatedPrograms {
public:
    bool HasRelatedProgramsToOffer() override { return toOffer > 0; }
    void ShowRelatedProgramsOffer(HWND) override { ++offers; }
    int toOffer = 2;
    int offers = 0;
};

// A main window as the prompts see it.
class TestCaller : public LUsagePromptCaller {
public:
    HWND Window() override { return nullptr; }
    bool CountsThisRun() override { return !counted; }
    void MarkRunCounted() override { counted = true; }
    void SetAskExitRating(bool ask) override { askRating = ask; }
    LFrameRelatedPrograms& RelatedPrograms() override { return related; }
    LTaskScheduler& Scheduler() override { return scheduler; }
    time_t Now() override { return now; }
    bool RunLikeSurvey() override {
        ++surveys;
        return false;
    }

    bool counted = false;
    bool askRating = false;
    int surveys = 0;
    time_t now = kOddSecond;
    CountingRelatedPrograms related;
    RecordingScheduler scheduler;
};

std::wstring Built(void (*build)(LString&)) {
    LString url;
    build(url);
    return url.Text();
}

} // namespace

TEST_F(FeedbackTest, ProductPagesCarryTheQueryInOrderWithoutAnAntivirusKeyUnderWine) {
    LProductWebLinks links;
    links.OpenProductWebPage(L"+index");
    links.OpenProductWebPage(L"features");
    ASSERT_EQ(opened.opened.size(), 2u);
    EXPECT_EQ(opened.opened[0], Site() + L"index.html" + PlainProductQuery());
    EXPECT_EQ(opened.opened[1].rfind(L"https://corvane.vantorsoftware.com/features.html?", 0), 0u)
        << opened.opened[1];
}

TEST_F(FeedbackTest, TheAntivirusHealthNamesOnlyAnExpiredOrMissingProtection) {
    struct Case {
        int health;
        const wchar_t* key;
    };
    const Case cases[] = {{0, L""}, {1, L"&antivirus=none"}, {2, L"&antivirus=expired"},
                          {3, L""}, {4, L"&antivirus=none"}};
    SetAntivirusHealthReader(FakeHealth);
    for (const Case& c : cases) {
        g_health = c.health;
        LString query;
        AppendProductQuery(query);
        EXPECT_EQ(std::wstring(query.Text()), PlainProductQuery(c.key)) << c.health;
    }
    SetAntivirusHealthReader(nullptr);
}

TEST_F(FeedbackTest, ValuesAreEncodedOnceAndTheProductNameIsNotEncodedAgain) {
    WriteSetting(L"Email", L"ReplyToEmail", L"a&b+c@x.test");
    WriteSetting(L"Software", L"SVar", L"QUARNControlon");
    WriteSetting(L"Software", L"InstalledBy", L"rp&x=1");
    EXPECT_EQ(Built(BuildLikeItPageUrl),
              Site() + L"software/likeit.html?software=Corvane&version=3.01" + Wine() +
                  L"&appname=Corvane%20Customer%20Database&domain=&base=crm"
                  L"&email=a%26b%2Bc%40x.test&svar=QUARNControlon");
    LString rating;
    ASSERT_TRUE(BuildExitRatingUrl(kRatingHateIt, rating));
    EXPECT_EQ(std::wstring(rating.Text()),
              Site() + L"software/rateit.html?software=Corvane"
                       L"&appname=Corvane%20Customer%20Database&version=3.01&rating=4&os=Win" +
                  Wine() +
                  L"&lang=en&base=crm&domain=maker&svar=QUARNControlon"
                  L"&email=a%26b%2Bc%40x.test&instby=rp%26x%3D1");
    LString crash;
    BuildCrashReportPageUrl(L"MAIN 0xC0000005 at Foo+0x12 & more", crash);
    EXPECT_EQ(std::wstring(crash.Text()),
              Site() + L"software/bug.html?software=Corvane&version=3.01"
                       L"&xi=Service-MAIN%200xC0000005%20at%20Foo%2B0x12%20%26%20more");
}

TEST_F(FeedbackTest, OnlyTheFourRatingsOpenAPage) {
    const int choices[] = {kRatingLoveIt, kRatingOk, kRatingNeedsWork, kRatingHateIt,
                           kRatingNotTelling, -1};
    for (int choice : choices) {
        LString url;
        bool opens = BuildExitRatingUrl(choice, url);
        EXPECT_EQ(opens, choice >= kRatingLoveIt && choice <= kRatingHateIt) << choice;
        if (opens)
            EXPECT_NE(std::wstring(url.Text()).find(L"&rating=" + std::to_wstring(choice - 4999) +
                                                    L"&os=Win"),
                      std::wstring::npos);
    }
}

TEST_F(FeedbackTest, OnlyTheEleventhCountedRunAsksForTheExitRating) {
    struct Case {
        int runsBefore;
        bool asks;
    };
    const Case cases[] = {{0, false}, {9, false}, {10, true}, {11, false}, {-3, false}};
    for (const Case& c : cases) {
        WriteSettingInt(L"Settings", L"Runs", c.runsBefore);
        TestCaller caller;
        ShowUsagePrompts(caller);
        // Going to the tray again in the same run counts nothing more.
        ShowUsagePrompts(caller);
        EXPECT_EQ(caller.askRating, c.asks) << c.runsBefore;
        EXPECT_EQ(GetRunCount(), c.runsBefore + 1) << c.runsBefore;
    }
}

TEST_F(FeedbackTest, ARequestedSurveyRunsInsteadOfCountingTheRun) {
    WriteSettingInt(L"Settings", L"Runs", 10);
    WriteSetting(L"Software", L"ShowSurvey", L"1");
    TestCaller caller;
    ShowUsagePrompts(caller);
    EXPECT_EQ(caller.surveys, 1);
    EXPECT_FALSE(caller.askRating);
    EXPECT_EQ(GetRunCount(), 10);
    EXPECT_FALSE(ReadSettingBool(L"Software", L"ShowSurvey", false));
    EXPECT_TRUE(ReadSettingBool(L"Software", L"ShowSurveyNow", false));
}

TEST_F(FeedbackTest, TheThanksPageOpensOnceAndTheLongTermPageAfter180DaysOnce) {
    TestCaller caller;
    time_t installed = caller.now - 10 * kDay;
    WriteSetting(L"Settings", L"InstallDateFirst", std::to_wstring(installed).c_str());
    ShowThanksOnce(caller.scheduler, caller.now);
    ShowThanksOnce(caller.scheduler, caller.now + kDay);
    ASSERT_EQ(opened.opened.size(), 1u);
    EXPECT_EQ(opened.opened[0], Site() + L"software/thanks.html" + PlainProductQuery());

    ShowThanksOnce(caller.scheduler, installed + 179 * kDay);
    EXPECT_EQ(opened.opened.size(), 1u);
    ShowThanksOnce(caller.scheduler, installed + 181 * kDay);
    ShowThanksOnce(caller.scheduler, installed + 182 * kDay);
    ASSERT_EQ(opened.opened.size(), 2u);
    EXPECT_EQ(opened.opened[1], Site() + L"software/thanksforusing.html" + PlainProductQuery() +
                                    L"&days=181&runs=0");
    EXPECT_EQ(ReadSettingInt(L"Settings", L"LongTermDays", 0), 181);
}

TEST_F(FeedbackTest, TheThanksPageDrawsTheSurveyOnOneDayInTwoWhileTheBuildIsYoungThenInTen) {
    WriteSetting(L"Settings", L"InstallerPath", L"C:\\Program Files\\Corvane");
    // Multiples of 20 seconds: a tenth of them is even, the next odd.
    time_t young = (GetBuildDate() + kDay) / 20 * 20;
    time_t older = (GetBuildDate() + 30 * kDay) / 20 * 20;
    struct Case {
        time_t now;
        bool scheduled;
        int64_t delay;
    };
    const Case cases[] = {{young + 1, false, 0},   {young, true, 45},
                          {young + 2, true, 172800}, {older + 1, false, 0},
                          {older + 2, false, 0},    {older, true, 45},
                          {older + 10, true, 172800}};
    for (const Case& c : cases) {
        DeleteSetting(L"Settings", L"Thanks");
        DeleteSetting(L"Software", L"ShowSurveyNow");
        RecordingScheduler scheduler;
        ShowThanksOnce(scheduler, c.now);
        ASSERT_EQ(scheduler.tasks.count(L"LikeSurvey"), c.scheduled ? 1u : 0u) << c.now;
        if (!c.scheduled)
            continue;
        SYSTEMTIME start;
        ASSERT_TRUE(LocalTimeOfMoment(int64_t(c.now) + c.delay, &start));
        wchar_t boundary[32];
        FormatTaskBoundary(start, boundary, 32);
        EXPECT_STREQ(scheduler.tasks[L"LikeSurvey"].startBoundary, boundary) << c.now;
        EXPECT_EQ(ReadSettingBool(L"Software", L"ShowSurveyNow", false), c.delay == 45);
    }
}

TEST_F(FeedbackTest, TheRelatedProgramsAreOfferedOnTheFourthRunAndNoThanksSticks) {
    struct Case {
        int runsBefore;
        int toOffer;
        int runsAfter;
        int offers;
    };
    const Case cases[] = {{0, 2, 1, 0}, {2, 2, 3, 0}, {3, 2, 4, 1}, {3, 0, 4, 0},
                          {4, 2, 4, 0}, {-1, 2, -1, 0}};
    for (const Case& c : cases) {
        WriteMachineSettingInt(L"Settings", L"RelatedRuns", c.runsBefore);
        CountingRelatedPrograms related;
        related.toOffer = c.toOffer;
        OfferRelatedProgramsOnce(nullptr, related);
        EXPECT_EQ(ReadMachineSettingInt(L"Settings", L"RelatedRuns", 0), c.runsAfter)
            << c.runsBefore;
        EXPECT_EQ(related.offers, c.offers) << c.runsBefore;
    }
}

TEST_F(FeedbackTest, TheSuggestionAndBugPagesNameTheProduct) {
    EXPECT_EQ(Built(BuildSuggestionsPageUrl),
              Site() + L"suggestions/index.html?software=Corvane&version=3.01");
    EXPECT_EQ(Built(BuildBugPageUrl), Site() + L"software/bug.html?software=Corvane&version=3.01");
}
