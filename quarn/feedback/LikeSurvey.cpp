#include "quarn/feedback/LikeSurvey.h"

#include "quarn/feedback/LikeSurveyPages.h"
#include "quarn/files/LPaths.h"
#include "quarn/install/ScheduledTasks.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/InstanceWindow.h"
#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/pages/WizardSheet.h"

const wchar_t kLikeSurveyTask[] = L"LikeSurvey";

namespace {

constexpr int64_t kSurveyNowDelay = 45;
constexpr int64_t kSurveyLaterDelay = 172800;
constexpr int kSurveyPageWidth = 280;
constexpr int kSurveyPageHeight = 112;

} // namespace

bool ScheduleLikeSurvey(LTaskScheduler& scheduler, bool now, time_t clock) {
    wchar_t folder[kSettingTextSize];
    if (!IsWindowsVistaOrLater() || ReadSetting(L"Settings", L"InstallerPath", L"", folder) <= 0)
        return false;
    wchar_t executable[kPathSize];
    JoinPath(executable, folder, L"Corvane.exe", L"");
    int64_t moment = int64_t(clock) + (now ? kSurveyNowDelay : kSurveyLaterDelay);
    if (now)
        WriteSetting(L"Software", L"ShowSurveyNow", L"1");
    return SUCCEEDED(
        CreateScheduledTask(scheduler, kLikeSurveyTask, executable, L"-surveysched", moment));
}

bool IsUninstallUnderWay() {
    return FindWindowW(kUninstallInstanceClass, kCorvaneInstance.title) != nullptr;
}

bool RunLikeSurvey(LTaskScheduler& scheduler) {
    DeleteScheduledTask(scheduler, kLikeSurveyTask);
    if (IsUninstallUnderWay())
        return false;
    LikeSurveyState state;
    SurveyRatingPage rating(state);
    SurveyCommentPage comment;
    LPageDescriptors pages;
    AddWizardPage(&rating, &pages, kSurveyRatingHeader, L"", kSurveyPageWidth,
                  kSurveyPageHeight);
    AddWizardPage(&comment, &pages, kSurveyCommentHeader, L"", kSurveyPageWidth,
                  kSurveyPageHeight);
    RunWizardSheet(nullptr, pages.pages, pages.count, L"Rate Corvane Customer Database");
    if (!state.answered)
        WriteSetting(L"Software", L"ShowSurvey", L"1");
    return state.runNow;
}
