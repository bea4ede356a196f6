#include "crm/app/CrashFilter.h"

#include "quarn/settings/Settings.h"
#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "tests/support/net/RelaySettings.h"
#include "tests/support/net/SmtpTestPeer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string TodaysLog(const TestFolder& root) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t name[80];
    swprintf(name, 80, L"Logs\\%.4d-%.2d-%.2d Corvane Customer Database Log.txt", now.wYear,
             now.wMonth, now.wDay);
    return ReadFileBytes(root.Join(name));
}

} // namespace

TEST(CrashFilter, AccessViolationWritesDumpAndIdentifierWithoutWindow) {
    struct Case {
        const wchar_t* mode;
        const wchar_t* value;
        bool logged;
    } cases[] = {
        {L"desktop", kDesktopCrashValue, false},
        {L"service", kServiceCrashValue, true},
    };
    for (const Case& c : cases) {
        RegistrySandbox sandbox;
        ASSERT_TRUE(sandbox.IsActive());
        TestFolder folder;
        ChildProcess helper;
        ASSERT_TRUE(helper.Start(L"crash_helper", std::wstring(c.mode) + L" \"" + folder.Path() +
                                                      L"\" \"" + sandbox.BasePath() + L"\""));
        // A message box in the crashed process would keep it from ending.
        EXPECT_EQ(helper.Wait(60000), 1) << c.mode;
        std::string dump = ReadFileBytes(folder.Join(L"Corvane.dmp"));
        EXPECT_EQ(dump.substr(0, 4), "MDMP") << c.mode;
        wchar_t identifier[600] = {};
        ReadSetting(kCrashSection, c.value, L"", identifier);
        std::wstring id = identifier;
        EXPECT_EQ(id.rfind(L"AccessViolation-Win", 0), 0u) << id;
        EXPECT_NE(id.find(L"-crash_helper.exe-MAINGloIni1"), std::wstring::npos) << id;
        std::string log = TodaysLog(folder);
        std::string terminated = "Corvane Customer Database Service has unexpectedly terminated!";
        EXPECT_EQ(log.find(terminated) != std::string::npos, c.logged) << log;
        EXPECT_EQ(log.find(" XI: AccessViolation-Win") != std::string::npos, c.logged) << log;
    }
}

TEST(CrashFilter, ServiceCrashMailReachesTheAdministratorBeforeTheExit) {
    RegistrySandbox sandbox;
    ASSERT_TRUE(sandbox.IsActive());
    SmtpTestPeer peer;
    UseRelaySettings(peer.HostText());
    UseErrorEmail(600); // the crash's mail must not wait for it
    TestFolder folder;
    ChildProcess helper;
    ASSERT_TRUE(helper.Start(L"crash_helper", L"service \"" + std::wstring(folder.Path()) +
                                                  L"\" \"" + sandbox.BasePath() + L"\""));
    EXPECT_EQ(helper.Wait(60000), 1);
    ASSERT_TRUE(peer.Saw("RCPT TO:<admin@example.org>"));
    std::string message = peer.Message();
    EXPECT_NE(message.find("Subject: Corvane Customer Database Error"), std::string::npos);
    EXPECT_NE(message.find("XI: AccessViolation-Win"), std::string::npos) << message;
    EXPECT_NE(message.find("Service has unexpectedly terminated!"), std::string::npos) << message;
}
