#include "quarn/ui/frame/FrameParts.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/frame/FrameAddresses.h"

#include <cwchar>

void ShowFeatureNotAvailable(HWND owner) {
    ShowOneButtonBox(L"OK", owner, L"This feature is not available in this build.",
                     L"Corvane Customer Database", TD_INFORMATION_ICON, MB_ICONINFORMATION);
}

void OpenMakerPage(const wchar_t* path) {
    wchar_t address[1024];
    if (wcsstr(path, L"://"))
        FormatEscaped(address, 1024, L"%s", path);
    else
        FormatEscaped(address, 1024, L"%s%s", kMakerWebSite, path);
    ShellOpenFile(address);
}

bool IsPrimarySitePage(const wchar_t* page) {
    return page[0] == L'+';
}

std::wstring MakerSitePage(const wchar_t* page) {
    if (IsPrimarySitePage(page))
        return std::wstring(kMakerWebSite) + (page + 1);
    return std::wstring(kProductSite) + page;
}

void GetProductHomePage(wchar_t* out) {
    FormatEscaped(out, 260, L"%s%s", kMakerWebSite, kProductHomePath);
}

void LFrameInfoBar::Create(HWND) {}
bool LFrameInfoBar::IsShown() const {
    return false;
}

void LFramePushNotify::SetOwnerWindow(HWND) {}
void LFramePushNotify::Start(int) {}
void LFramePushNotify::SignalStop() {}
bool LFramePushNotify::OnCommand(int) {
    return false;
}

void LFrameScheduledTasks::DeleteScheduledTask(const wchar_t*) {}

void LFrameCrashReports::CheckAbnormalTermination() {}
void LFrameCrashReports::DeleteRunLockFile() {}
void LFrameCrashReports::OfferCrashReport(HWND) {}

void LFrameFeedback::ShowUsagePrompts(HWND) {}
void LFrameFeedback::OpenSuggestionsPage(HWND frame) {
    ShowFeatureNotAvailable(frame);
}
void LFrameFeedback::ShowReportProblemChoices(HWND frame) {
    ShowFeatureNotAvailable(frame);
}

bool LFrameRelatedPrograms::HasRelatedProgramsToOffer() {
    return false;
}
void LFrameRelatedPrograms::RunRelatedProgramsWizard(HWND frame) {
    ShowFeatureNotAvailable(frame);
}
void LFrameRelatedPrograms::ShowRelatedProgramsOffer(HWND) {}
void LFrameRelatedPrograms::ShowSuiteDialog(HWND frame, const wchar_t*) {
    ShowFeatureNotAvailable(frame);
}

void LFrameProductInfo::ShowAboutBox(HWND frame) {
    ShowFeatureNotAvailable(frame);
}
void LFrameProductInfo::ShowUpdateCheckResult(HWND frame) {
    ShowFeatureNotAvailable(frame);
}
bool LFrameProductInfo::GetBuildDate(SYSTEMTIME*) {
    return false;
}

void LFrameWebLinks::OpenProductWebPage(const wchar_t* page) {
    ShellOpenFile((MakerSitePage(page) + L".html").c_str());
}

void LFrameWebLinks::OpenNewsletterPage() {
    OpenMakerPage(kNewsletterPath);
}

namespace {
LFrameInfoBar g_noInfoBar;
LFramePushNotify g_noPushNotify;
LFrameScheduledTasks g_noScheduledTasks;
LFrameCrashReports g_noCrashReports;
LFrameFeedback g_noFeedback;
LFrameRelatedPrograms g_noRelatedPrograms;
LFrameProductInfo g_noProductInfo;
LFrameWebLinks g_plainWebLinks;
} // namespace

LFrameParts::LFrameParts()
    : infoBar(&g_noInfoBar), pushNotify(&g_noPushNotify), scheduledTasks(&g_noScheduledTasks),
      crashReports(&g_noCrashReports), feedback(&g_noFeedback),
      relatedPrograms(&g_noRelatedPrograms), productInfo(&g_noProductInfo),
      webLinks(&g_plainWebLinks) {}
