#include "quarn/net/ErrorEmailOptions.h"
#include "quarn/net/ErrorMailer.h"

#include "quarn/settings/Settings.h"
#include "support/RegistrySandbox.h"
#include "support/WaitUntil.h"
#include "tests/support/net/RelaySettings.h"
#include "tests/support/net/SmtpTestPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>

namespace {

std::atomic<time_t> g_now{1000000};
time_t TestClock() {
    return g_now;
}

// Error mail on, to a relay peer.
class ErrorMailTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.IsActive());
        UseRelaySettings(peer.HostText());
        UseErrorEmail(1);
        mailer.SetClock(TestClock);
    }

    int MailsReceived() {
        std::vector<std::string> t = peer.Transcript();
        return int(std::count(t.begin(), t.end(), std::string("DATA")));
    }
    bool WaitForMails(int n) {
        return WaitUntil(15000, [&] { return MailsReceived() >= n; }) && mailer.WaitFinished(5000);
    }

    RegistrySandbox sandbox;
    SmtpTestPeer peer;
    ErrorMailerThread mailer;
};

} // namespace

TEST_F(ErrorMailTest, ErrorsWithinTheDelayArriveAsOneMail) {
    mailer.QueueErrorEmail(L"Web server: cannot listen on port 2122");
    mailer.QueueErrorEmail(L"Sync: record store locked");
    mailer.QueueErrorEmail(L"Backup failed");
    ASSERT_TRUE(WaitForMails(1));
    Sleep(200);
    EXPECT_EQ(MailsReceived(), 1);
    EXPECT_TRUE(peer.Saw("RCPT TO:<admin@example.org>"));
    EXPECT_TRUE(peer.Saw("MAIL FROM:<office@corvane.example>"));
    std::string message = peer.Message();
    EXPECT_NE(message.find("Subject: Corvane Customer Database Error"), std::string::npos);
    EXPECT_NE(message.find("Corvane Customer Database logged the following error message:\r\n\r\n"
                           "Web server: cannot listen on port 2122\r\nSync: record store locked\r\n"
                           "Backup failed\r\n\r\nTo adjust when and to whom"),
              std::string::npos)
        << message;
}

TEST_F(ErrorMailTest, BlockoutDropsErrorsUntilItEnds) {
    mailer.QueueErrorEmail(L"first failure");
    ASSERT_TRUE(WaitForMails(1));
    struct Step {
        int minutesLater;
        const char* text;
        int mailsAfter;
    } steps[] = {{10, "ten minutes later", 1}, {361, "six hours later", 2}};
    time_t sent = g_now;
    for (const Step& step : steps) {
        g_now = sent + time_t(step.minutesLater) * 60;
        std::wstring text(step.text, step.text + strlen(step.text));
        mailer.QueueErrorEmail(text.c_str());
        if (step.mailsAfter == 1) {
            EXPECT_FALSE(mailer.IsRunning()) << step.text;
            Sleep(1500);
            EXPECT_EQ(MailsReceived(), 1) << step.text;
        } else {
            ASSERT_TRUE(WaitForMails(step.mailsAfter)) << step.text;
            EXPECT_NE(peer.Message().find(step.text), std::string::npos);
            EXPECT_EQ(peer.Message().find("ten minutes later"), std::string::npos);
        }
    }
}

TEST_F(ErrorMailTest, OffQueuesNothing) {
    SetErrorEmailOn(false);
    mailer.QueueErrorEmail(L"not mailed");
    EXPECT_FALSE(mailer.IsRunning());
    EXPECT_TRUE(mailer.WaitFinished(0));
    Sleep(1500);
    EXPECT_EQ(peer.Transcript().size(), 0u);
}

TEST_F(ErrorMailTest, AtOnceSkipsTheDelay) {
    WriteSettingInt(kErrorEmailSection, L"DelayAfterError", 600);
    mailer.QueueErrorEmail(L"XI: AccessViolation");
    mailer.QueueErrorEmailAtOnce(L"Corvane Customer Database Service has unexpectedly terminated!");
    ASSERT_TRUE(WaitForMails(1));
    std::string message = peer.Message();
    EXPECT_NE(message.find("XI: AccessViolation\r\nCorvane Customer Database Service has"),
              std::string::npos)
        << message;
}

namespace {

struct FakeErrorControls : LErrorEmailControls {
    bool checked = true;
    const wchar_t* address = L"admin@example.org";
    bool settingsAccepted = true;
    int settingsOpened = 0;
    std::wstring balloon;
    bool IsSendErrorsChecked() override { return checked; }
    void GetAddress(wchar_t* out) override { wcscpy(out, address); }
    int GetDelayAfterError() override { return 45; }
    int GetDelayAfterSending() override { return 120; }
    void ShowAddressBalloon(const wchar_t* text) override { balloon = text; }
    bool OpenEmailSettings() override {
        ++settingsOpened;
        return settingsAccepted;
    }
};

} // namespace

TEST(ErrorEmailOptions, SaveChecksTheAddressAndTheEmailSettings) {
    struct Case {
        const char* what;
        bool checked;
        const wchar_t* address;
        bool viewed;
        bool settingsAccepted;
        bool accepted;
        const wchar_t* on; // stored On afterwards ("" when never written)
        int opened;
        const wchar_t* balloon;
    } cases[] = {
        {"cleared", false, L"not an address", false, false, true, L"0", 0, L""},
        {"bad address", true, L"admin@", true, true, false, L"", 0, L"Email address is not valid."},
        {"settings never viewed, cancelled", true, L"admin@example.org", false, false, false, L"", 1, L""},
        {"settings never viewed, confirmed", true, L"admin@example.org", false, true, true, L"1", 1, L""},
        {"settings viewed", true, L"admin@example.org", true, false, true, L"1", 0, L""},
    };
    for (const Case& c : cases) {
        RegistrySandbox sandbox;
        ASSERT_TRUE(sandbox.IsActive());
        WriteSettingBool(L"Email", L"SetViewed", c.viewed);
        FakeErrorControls controls;
        controls.checked = c.checked;
        controls.address = c.address;
        controls.settingsAccepted = c.settingsAccepted;
        EXPECT_EQ(SaveErrorEmailOptions(controls), c.accepted) << c.what;
        wchar_t on[16];
        ReadSetting(kErrorEmailSection, L"On", L"", on);
        EXPECT_STREQ(on, c.on) << c.what;
        EXPECT_EQ(controls.settingsOpened, c.opened) << c.what;
        EXPECT_EQ(controls.balloon, c.balloon) << c.what;
        if (c.accepted && c.checked) {
            wchar_t address[260];
            ReadErrorEmailAddress(address);
            EXPECT_STREQ(address, c.address);
            EXPECT_EQ(GetErrorEmailDelay(), 45);
            EXPECT_EQ(ReadSettingInt(kErrorEmailSection, L"DelayAfterSending", 0), 120);
        }
    }
}
