#include "quarn/feedback/UsagePrompts.h"

#include "quarn/base/DateTimeText.h"
#include "quarn/base/LString.h"
#include "quarn/feedback/FeedbackPages.h"
#include "quarn/feedback/LikeSurvey.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/ProductQuery.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/ui/frame/FrameParts.h"

namespace {

// Three weeks after its build a version is no longer new.
constexpr time_t kYoungBuildSeconds = 1814399;
constexpr int kLongTermDays = 180;
constexpr int kRatingRun = 10;
constexpr int kRelatedOfferRun = 3;

void OpenPage(const LString& url) {
    ShellOpenFile(url.Text());
}

} // namespace

bool LUsagePromptCaller::RunLikeSurvey() {
    return ::RunLikeSurvey(Scheduler());
}

int GetRunCount() {
    return ReadSettingInt(L"Settings", L"Runs", 0);
}

bool CountRun() {
    int runs = GetRunCount();
    WriteSettingInt(L"Settings", L"Runs", runs + 1);
    return runs == kRatingRun;
}

bool ShowLongTermThanks(time_t now) {
    int days = 0;
    if (ReadSettingInt(L"Settings", L"LongTermDays", 0) >= 1 ||
        !GetDaysSinceFirstInstall(&days, now) || days < kLongTermDays)
        return false;
    LString url;
    BuildLongTermThanksPageUrl(now, url);
    OpenPage(url);
    WriteSettingInt(L"Settings", L"LongTermDays", days);
    return true;
}

void ShowThanksOnce(LTaskScheduler& scheduler, time_t now) {
    if (ShowLongTermThanks(now) || ReadSettingBool(L"Settings", L"Thanks", false))
        return;
    WriteSettingBool(L"Settings", L"Thanks", true);
    LString url;
    BuildThanksPageUrl(url);
    OpenPage(url);
    // The survey's lottery: one day in two while the build is young, one in ten later.
    time_t period = now - GetBuildDate() > kYoungBuildSeconds ? 10 : 2;
    if (now % period == 0)
        ScheduleLikeSurvey(scheduler, (now / period) % 2 == 0, now);
}

void OfferRelatedProgramsOnce(HWND owner, LFrameRelatedPrograms& related) {
    int runs = ReadMachineSettingInt(L"Settings", L"RelatedRuns", 0);
    if (runs < 0 || runs > kRelatedOfferRun)
        return;
    WriteMachineSettingInt(L"Settings", L"RelatedRuns", runs + 1);
    if (runs == kRelatedOfferRun && related.HasRelatedProgramsToOffer())
        related.ShowRelatedProgramsOffer(owner);
}

void ShowUsagePrompts(LUsagePromptCaller& caller) {
    ShowThanksOnce(caller.Scheduler(), caller.Now());
    bool firstOfRun = caller.CountsThisRun();
    caller.MarkRunCounted();
    if (ReadSettingBool(L"Software", L"ShowSurvey", false)) {
        DeleteSetting(L"Software", L"ShowSurvey");
        WriteSetting(L"Software", L"ShowSurveyNow", L"1");
        caller.RunLikeSurvey();
    } else if (firstOfRun && CountRun()) {
        caller.SetAskExitRating(true);
    }
    if (firstOfRun)
        OfferRelatedProgramsOnce(caller.Window(), caller.RelatedPrograms());
}
