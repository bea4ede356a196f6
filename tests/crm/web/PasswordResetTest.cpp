// The lost-password form under repeated use: the old password keeps working until the mailed
// one is used, resets per address and per client address are limited per hour, requests past
// a limit are answered as if sent, and each reset sends exactly one mail.

#include "tests/crm/web/WebPagesFixture.h"

#include "crm/web/PasswordResetLimits.h"
#include "crm/web/WebAccounts.h"
#include "quarn/net/LogonMailQueue.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

long long g_now = 1700000000;
long long TestClock() {
    return g_now;
}

class PasswordResets : public WebPages {
protected:
    void SetUp() override {
        WebPages::SetUp();
        ClearPasswordResetCounts();
        SetWebLogonClock(TestClock);
        UseSmtpPeer(peer);
    }
    void TearDown() override { SetWebLogonClock(nullptr); }

    bool RequestReset(const std::string& email) {
        std::wstring wide(email.begin(), email.end());
        RawHttpResponse r =
            Post("/lostpassword", "101=" + UrlEncode(wide) + "&submit=%20%20OK%20%20", "");
        return r.body.find("window.location = 'lostpasswordsent';") != std::string::npos;
    }
    // The mails the peer received for the address once the queue is idle.
    int MailsTo(const std::string& email) {
        GetLogonMailQueue().WaitIdle(30000);
        int n = 0;
        for (const std::string& line : peer.Transcript())
            n += line == "RCPT TO:<" + email + ">";
        return n;
    }
    std::string LastMailedPassword() {
        std::smatch m;
        std::string message = peer.Message();
        return std::regex_search(message, m, std::regex("Password: ([a-z]{8})")) ? m[1].str() : "";
    }
    bool LogsOn(const char* email, const std::string& password) {
        return !SessionFrom(PostLogon(email, password.c_str())).empty();
    }

    SmtpTestPeer peer;
};

} // namespace

TEST_F(PasswordResets, TheOldPasswordWorksUntilTheMailedOneIsFirstUsed) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    ASSERT_TRUE(RequestReset("ann@example.com"));
    ASSERT_EQ(MailsTo("ann@example.com"), 1);
    std::string mailed = LastMailedPassword();
    ASSERT_FALSE(mailed.empty());
    EXPECT_TRUE(LogsOn("ann@example.com", "secret1")) << "a reset alone locks nobody out";
    EXPECT_TRUE(LogsOn("ann@example.com", mailed));
    EXPECT_FALSE(LogsOn("ann@example.com", "secret1")) << "the mailed password replaced it";
    EXPECT_TRUE(LogsOn("ann@example.com", mailed));
}

TEST_F(PasswordResets, ResetsAreLimitedPerAddressAndPerClientAndAnsweredAlike) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(RequestReset("ann@example.com")) << i;
    EXPECT_EQ(MailsTo("ann@example.com"), kResetsPerAddress);
    std::string third = LastMailedPassword();
    std::string stored = AccountFile(L"ann@example.com");
    EXPECT_TRUE(RequestReset("ann@example.com"));
    EXPECT_EQ(AccountFile(L"ann@example.com"), stored) << "a refused reset changes nothing";
    EXPECT_TRUE(LogsOn("ann@example.com", "secret1"));

    // One client address: 20 resets in the hour whatever the addresses.
    int sent = kResetsPerAddress;
    for (int a = 0; a < 8; ++a) {
        std::string email = "user" + std::to_string(a) + "@example.com";
        std::wstring wide(email.begin(), email.end());
        AddAccount(wide.c_str(), L"secret1", L"2", L"", kPrimaryName);
        for (int i = 0; i < kResetsPerAddress; ++i)
            EXPECT_TRUE(RequestReset(email));
    }
    int total = 0;
    for (int a = 0; a < 8; ++a)
        total += MailsTo("user" + std::to_string(a) + "@example.com");
    EXPECT_EQ(total + sent, kResetsPerClient);

    // An hour later the address may reset again; the last mailed password is the one.
    g_now += kResetWindowSeconds;
    EXPECT_TRUE(RequestReset("ann@example.com"));
    EXPECT_EQ(MailsTo("ann@example.com"), kResetsPerAddress + 1);
    std::string fresh = LastMailedPassword();
    EXPECT_NE(fresh, third);
    EXPECT_FALSE(LogsOn("ann@example.com", third));
    EXPECT_TRUE(LogsOn("ann@example.com", fresh));
}
