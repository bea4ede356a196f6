#include "crm/install/UninstallReport.h"

#include "quarn/net/HttpClient.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/ProductQuery.h"
#include "quarn/system/RunningUnderWine.h"
#include "quarn/threads/LJobContext.h"

#include <cwchar>

void BuildUninstallReport(const char* reasonCode, const wchar_t* comment, LByteBuffer& body) {
    body.StartAppend();
    body.AppendText("software=Corvane&version=");
    body.AppendWideAsUtf8(kProgramVersion);
    body.AppendText("&report=UINSTALL&text=");
    body.AppendText(reasonCode);
    body.AppendText("-");
    body.AppendFormEncoded(comment);
    body.AppendText("&language=en&platform=Win");
    if (IsRunningUnderWine())
        body.AppendText("&wine=1");
    wchar_t installDate[kSettingTextSize];
    ReadSetting(L"Settings", L"InstallDate", L"0", installDate);
    body.AppendFormat("&extra1=%lld", wcstoll(installDate, nullptr, 10));
    LString usage;
    AppendUsageSample(usage);
    body.AppendWideAsUtf8(usage.Text());
    body.Terminate();
}

void SendUninstallReport(const char* reasonCode, const wchar_t* comment) {
    LByteBuffer body;
    BuildUninstallReport(reasonCode, comment, body);
    LString url;
    MakerReportUrl(url);
    LByteBuffer narrowUrl;
    narrowUrl.AppendWideAsUtf8(url.Text());
    narrowUrl.Terminate();
    LPlainJobContext job;
    HttpPostForm(job, narrowUrl.Text(), body.Text());
}
