#include "quarn/feedback/FeedbackPages.h"

#include "quarn/base/LString.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/ProductQuery.h"
#include "quarn/system/RunningUnderWine.h"
#include "quarn/ui/frame/FrameAddresses.h"

namespace {

// Already percent-encoded: appended as it is.
constexpr wchar_t kEncodedAppName[] = L"Corvane%20Customer%20Database";

const wchar_t* WineKey() {
    return IsRunningUnderWine() ? L"&wine=1" : L"";
}

void ReadSenderAddress(wchar_t* out) {
    ReadSetting(L"Email", L"ReplyToEmail", L"", out);
}

} // namespace

void BuildMakerSitePageUrl(const wchar_t* path, LString& out) {
    out.Assign(kMakerWebSite);
    out.Append(path);
}

void BuildLikeItPageUrl(LString& out) {
    BuildMakerSitePageUrl(L"software/likeit.html", out);
    wchar_t sender[kSettingTextSize];
    ReadSenderAddress(sender);
    out.AppendFormatEscaped(L"?software=Corvane&version=%s%s&appname=%s&domain=&base=crm&email=%U",
                            kProgramVersion, WineKey(), kEncodedAppName, sender);
    AppendSettingIfSet(out, L"svar", L"Software", L"SVar");
    AppendUsageSample(out);
}

void BuildRatingPageUrl(int rating, LString& out) {
    BuildMakerSitePageUrl(L"software/rateit.html", out);
    out.AppendFormatEscaped(L"?software=Corvane&appname=%s&version=%s&rating=%d&os=Win%s"
                            L"&lang=en&base=crm&domain=",
                            kEncodedAppName, kProgramVersion, rating, WineKey());
    AppendMakerDomainName(out);
    AppendSettingIfSet(out, L"svar", L"Software", L"SVar");
    AppendSettingIfSet(out, L"email", L"Email", L"ReplyToEmail");
    wchar_t installedBy[kSettingTextSize];
    ReadSetting(L"Software", L"InstalledBy", L"dl", installedBy);
    out.AppendFormatEscaped(L"&instby=%U", installedBy);
    AppendUsageSample(out);
}

void BuildBugPageUrl(LString& out) {
    LString path;
    path.FormatEscaped(kBugReportPath, kProgramVersion);
    BuildMakerSitePageUrl(path.Text(), out);
}

void BuildCrashReportPageUrl(const wchar_t* exception, LString& out) {
    BuildBugPageUrl(out);
    out.AppendFormatEscaped(L"&xi=Service-%U", exception);
}

void BuildSuggestionsPageUrl(LString& out) {
    BuildMakerSitePageUrl(L"suggestions/index.html", out);
    out.AppendFormatEscaped(L"?software=Corvane&version=%s", kProgramVersion);
}

void BuildThanksPageUrl(LString& out) {
    BuildMakerSitePageUrl(L"software/thanks.html", out);
    AppendProductQuery(out);
    AppendUsageSample(out);
}

void BuildLongTermThanksPageUrl(time_t now, LString& out) {
    BuildMakerSitePageUrl(L"software/thanksforusing.html", out);
    AppendProductQuery(out);
    AppendUsageSample(out);
    AppendUsageDaysRuns(out, now);
}

void BuildProductPageUrl(const wchar_t* page, LString& out) {
    out.Assign((MakerSitePage(page) + L".html").c_str());
    AppendProductQuery(out);
}
