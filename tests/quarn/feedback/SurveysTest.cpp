// The like-it survey and its companions: the scheduled task, the split-test record, the comment
// report, the crash offer of two copies and the uninstall that only removes the task.

#include "tests/support/net/HttpTestServer.h" // before windows.h

#include "FeedbackFixture.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/feedback/CommentReport.h"
#include "quarn/feedback/CrashReportOffer.h"
#include "quarn/feedback/LikeSurvey.h"
#include "quarn/feedback/SplitTest.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/InstanceWindow.h"
#include "quarn/ui/frame/InstanceWindows.h"
#include "support/ChildProcess.h"
#include "support/RecordingScheduler.h"

#include <vector>

namespace {

} // namespace

TEST_F(FeedbackTest, TheSurveyTaskStartsTheProgramInTheInstallFolder) {
    RecordingScheduler scheduler;
    EXPECT_FALSE(ScheduleLikeSurvey(scheduler, false, 1797000000)); // no install folder yet
    EXPECT_TRUE(scheduler.calls.empty());
    const wchar_t* folders[] = {L"C:\\Program Files\\Vantor Software\\Corvane",
                                L"C:\\Program Files\\Vantor Software\\Corvane\\"};
    for (const wchar_t* folder : folders) {
        WriteSetting(L"Settings", L"InstallerPath", folder);
        ASSERT_TRUE(ScheduleLikeSurvey(scheduler, false, 1797000000)) << folder;
        const LScheduledTaskDefinition& task = scheduler.tasks[L"LikeSurvey"];
        EXPECT_STREQ(task.executable, L"C:\\Program Files\\Vantor Software\\Corvane\\Corvane.exe");
        EXPECT_STREQ(task.arguments, L"-surveysched");
    }
    EXPECT_FALSE(ReadSettingBool(L"Software", L"ShowSurveyNow", false));
}

TEST_F(FeedbackTest, TheSplitVariantIsDrawnOnceAndStoredOnce) {
    bool first = GetSplitTestVariant(L"QUARNControlon", L"QUARNControloff");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetSplitTestVariant(L"QUARNControlon", L"QUARNControloff"), first);
    wchar_t record[kSettingTextSize];
    ReadSetting(L"Software", L"SVar", L"", record);
    EXPECT_STREQ(record, first ? L"QUARNControlon" : L"QUARNControloff");

    // Another pair joins the record; a recorded B stays B.
    WriteSetting(L"Software", L"SVar", L"QUARNControloff");
    EXPECT_FALSE(GetSplitTestVariant(L"QUARNControlon", L"QUARNControloff"));
    bool other = GetSplitTestVariant(L"XYZa", L"XYZb");
    ReadSetting(L"Software", L"SVar", L"", record);
    EXPECT_EQ(std::wstring(record), std::wstring(L"QUARNControloff") + (other ? L"XYZa" : L"XYZb"));
}

TEST_F(FeedbackTest, ACommentOfTenCharactersOrFewerIsNotPosted) {
    HttpTestServer server;
    server.SetResponse("/cgi-bin/report.exe", "HTTP/1.0 200 OK\r\n\r\n");
    std::wstring host(server.HostText().begin(), server.HostText().end());
    MakerWebHosts local = {host.c_str(), host.c_str(), L"maker.test"};
    SetMakerWebHosts(&local);
    EXPECT_FALSE(SendCommentReport(L""));
    EXPECT_FALSE(SendCommentReport(L"0123456789"));
    EXPECT_TRUE(server.RequestLines().empty());

    ASSERT_TRUE(SendCommentReport(L"Crashed & burned: \u00e9t\u00e9"));
    for (int i = 0; i < 100 && server.LastBody().empty(); ++i)
        Sleep(20);
    ASSERT_EQ(server.RequestLines().size(), 1u);
    EXPECT_EQ(server.RequestLines()[0], "POST /cgi-bin/report.exe HTTP/1.0");
    EXPECT_EQ(server.LastBody(),
              std::string("software=Corvane&version=3.01&report=COMMENT"
                          "&text=COMMENT-Crashed%20%26%20burned%3A%20%C3%A9t%C3%A9"
                          "&language=en&platform=Win") +
                  (IsRunningUnderWine() ? "&wine=1" : ""));
}

TEST_F(FeedbackTest, ARecordedExceptionIsOfferedOnceAcrossTwoProcesses) {
    WriteSetting(L"Errors", L"Exception", L"MAIN 0xC0000005");
    std::wstring arguments = L"\"" + sandbox.BasePath() + L"\"";
    ChildProcess first, second;
    ASSERT_TRUE(first.Start(L"exception_offer_probe", arguments));
    ASSERT_TRUE(second.Start(L"exception_offer_probe", arguments));
    int a = first.Wait(60000), b = second.Wait(60000);
    // 1: this copy took it, 0: it found nothing.
    EXPECT_EQ(a + b, 1) << a << " " << b;
    EXPECT_TRUE((a == 0 || a == 1) && (b == 0 || b == 1)) << a << " " << b;
    wchar_t left[kSettingTextSize];
    ReadSetting(L"Errors", L"Exception", L"none", left);
    EXPECT_STREQ(left, L"");
    wchar_t text[kSettingTextSize];
    EXPECT_FALSE(TakeRecordedException(text, kSettingTextSize));
}

TEST_F(FeedbackTest, DuringAnUninstallTheSurveyOnlyDeletesItsTask) {
    HWND uninstaller = nullptr;
    ASSERT_TRUE(CreateInstanceWindow(&uninstaller, nullptr, kUninstallInstanceClass));
    RecordingScheduler scheduler;
    LScheduledTaskDefinition task;
    scheduler.tasks[L"LikeSurvey"] = task;
    EXPECT_FALSE(RunLikeSurvey(scheduler));
    DestroyWindow(uninstaller);
    EXPECT_EQ(scheduler.calls, std::vector<std::wstring>{L"delete LikeSurvey"});
    EXPECT_TRUE(scheduler.tasks.empty());
    EXPECT_FALSE(ReadSettingBool(L"Software", L"ShowSurvey", false));
    EXPECT_TRUE(opened.opened.empty());
}
