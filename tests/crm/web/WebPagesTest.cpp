// The web pages end to end: the service's web server on loopback with the program's page
// table, fixture WebAccounts records and businesses, and raw HTTP requests.

#include "tests/crm/web/WebPagesFixture.h"

#include "crm/web/WebAccounts.h"
#include "quarn/store/LRecord.h"
#include "tests/support/UnixTool.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

long long g_now = 1700000000;
long long TestClock() {
    return g_now;
}

} // namespace

TEST_F(WebPages, LogonWithTheRightPasswordSetsAStrictHttpOnlyCookieAndGoesToMain) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    RawHttpResponse r = PostLogon("ann@example.com", "secret1");
    EXPECT_EQ(r.status, 200);
    std::string cookie = r.Header("Set-Cookie");
    EXPECT_NE(cookie.find("corvane_sess=s"), std::string::npos) << cookie;
    EXPECT_NE(cookie.find("; path=/"), std::string::npos);
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
    EXPECT_EQ(cookie.find("expires"), std::string::npos) << "a session cookie unless remembered";
    EXPECT_NE(r.body.find("window.location = 'main';"), std::string::npos) << r.body;
    EXPECT_EQ(r.body.find("document.cookie"), std::string::npos);
    std::string session = SessionFrom(r);
    ASSERT_GE(session.size(), 30u);
    RawHttpResponse main = Get("/main", session);
    EXPECT_EQ(main.status, 200);
    EXPECT_NE(main.body.find("Logged on as ann@example.com"), std::string::npos);
}

TEST_F(WebPages, RememberedLogonGetsAnLongLivedCookie) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    RawHttpResponse r = PostLogon("ann@example.com", "secret1", "&103=1");
    EXPECT_NE(r.Header("Set-Cookie").find("corvane_sess=l"), std::string::npos);
    EXPECT_NE(r.Header("Set-Cookie").find("; expires=Sunday, 17-Jan-2038 19:14:07 GMT"),
              std::string::npos);
}

TEST_F(WebPages, WrongPasswordUnknownOrDisabledAccountAndEmptyPasswordAllFailAlike) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    AddAccount(L"off@example.com", L"secret1", L"1", L"", kPrimaryName, L"0");
    AddAccount(L"open@example.com", L"", L"1", L"", kPrimaryName);
    struct Case {
        const char* email;
        const char* password;
    } cases[] = {{"ann@example.com", "wrong"},
                 {"nobody@example.com", "secret1"},
                 {"off@example.com", "secret1"},
                 {"open@example.com", ""}};
    for (const Case& c : cases) {
        RawHttpResponse r = PostLogon(c.email, c.password);
        EXPECT_EQ(r.Header("Set-Cookie"), "") << c.email;
        EXPECT_NE(r.body.find("Login failed. Please check you have the right password."),
                  std::string::npos)
            << c.email;
        EXPECT_NE(r.body.find("DisableSubmits(false);"), std::string::npos);
    }
    RawHttpResponse invalid = PostLogon("not-an-address", "x");
    EXPECT_NE(invalid.body.find("Please enter a valid email address."), std::string::npos);
}

TEST_F(WebPages, LogonInCapitalsFindsTheAccountStoredInLowerCase) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    RawHttpResponse r = PostLogon("ANN@Example.COM", "secret1");
    EXPECT_FALSE(SessionFrom(r).empty()) << r.body;
}

TEST_F(WebPages, PlainStoredPasswordIsAcceptedOnceAndRehashed) {
    AddAccount(L"ann@example.com", L"", L"1", L"", kPrimaryName);
    SetPlainPassword(L"ann@example.com", L"plainpw");
    ASSERT_FALSE(SessionFrom(PostLogon("ann@example.com", "plainpw")).empty());
    std::string file = AccountFile(L"ann@example.com");
    EXPECT_EQ(file.find("plainpw"), std::string::npos) << file;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        file, m,
        std::regex("Password=%24pbkdf2-sha256%24100000%24([A-Za-z0-9%]+)%24([A-Za-z0-9%]+)")))
        << file;
    // The hashed form still lets the user in.
    EXPECT_FALSE(SessionFrom(PostLogon("ann@example.com", "plainpw")).empty());
}

TEST_F(WebPages, SixFailuresLockTheAccountFor1200Seconds) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    SetWebLogonClock(TestClock);
    for (int i = 0; i < 5; ++i) {
        g_now += 10;
        EXPECT_EQ(CheckWebLogon(L"ann@example.com", L"wrong"), kWebLogonWrongPassword);
    }
    g_now += 10;
    // Five failures leave the account usable (and a success clears the count).
    EXPECT_EQ(CheckWebLogon(L"ann@example.com", L"secret1"), kWebLogonAccepted);
    for (int i = 0; i < 6; ++i) {
        g_now += 10;
        EXPECT_EQ(CheckWebLogon(L"ann@example.com", L"wrong"), kWebLogonWrongPassword);
    }
    long long lastFailure = g_now;
    g_now = lastFailure + 1199;
    EXPECT_EQ(CheckWebLogon(L"ann@example.com", L"secret1"), kWebLogonLockedOut);
    EXPECT_TRUE(SessionFrom(PostLogon("ann@example.com", "secret1")).empty());
    g_now = lastFailure + 1200;
    EXPECT_FALSE(SessionFrom(PostLogon("ann@example.com", "secret1")).empty());
    EXPECT_NE(AccountFile(L"ann@example.com").find("LogonFailures=0"), std::string::npos);
    // A failure long after the previous one starts the count again.
    g_now += 5000;
    EXPECT_EQ(CheckWebLogon(L"ann@example.com", L"wrong"), kWebLogonWrongPassword);
    EXPECT_NE(AccountFile(L"ann@example.com").find("LogonFailures=1"), std::string::npos);
    SetWebLogonClock(nullptr);
}

TEST_F(WebPages, ChooseProfileOffersBothAllowedBusinessesAndSwitches) {
    AddAccount(L"bob@example.com", L"secret1", L"2", L"\"Alpha Ltd\",Beta", L"");
    std::string session = SessionFrom(PostLogon("bob@example.com", "secret1"));
    ASSERT_FALSE(session.empty());
    RawHttpResponse page = Get("/chooseprofile", session);
    EXPECT_NE(page.body.find(">Alpha Ltd</option>"), std::string::npos) << page.body;
    EXPECT_NE(page.body.find(">Beta</option>"), std::string::npos);
    EXPECT_EQ(page.body.find(">Gamma</option>"), std::string::npos) << "not in Profiles";
    // Without a chosen business the list page is not open yet.
    AddRecord(L"Accounts", L"7", L"AccountName=Beta%20Customer", 1);
    RawHttpResponse chosen = Post("/chooseprofile", "104=1%24Beta&submit=%20%20OK%20%20", session);
    EXPECT_NE(chosen.body.find("window.location = 'main';"), std::string::npos) << chosen.body;
    EXPECT_NE(AccountFile(L"bob@example.com").find("LastUsedProfiles=Beta"), std::string::npos);
    RawHttpResponse main = Get("/main", session);
    EXPECT_EQ(main.status, 200);
    EXPECT_NE(main.body.find("Beta Customer"), std::string::npos) << main.body.substr(0, 300);
    // A company the user may not open changes nothing.
    Post("/chooseprofile", "104=0%24Gamma&submit=%20%20OK%20%20", session);
    EXPECT_NE(AccountFile(L"bob@example.com").find("LastUsedProfiles=Beta"), std::string::npos);
}

TEST_F(WebPages, LogoffEndsTheSession) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    std::string session = SessionFrom(PostLogon("ann@example.com", "secret1"));
    RawHttpResponse off = Get("/logoff", session);
    EXPECT_NE(off.body.find("You have successfully logged out."), std::string::npos);
    EXPECT_EQ(off.body.find("Logged on as"), std::string::npos);
    EXPECT_EQ(Get("/main", session).Header("Location"), "logon");
    EXPECT_FALSE(SessionFileExists(session));
}

TEST_F(WebPages, ANewLogonEndsTheSessionTheBrowserHadBefore) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    std::string earlier = SessionFrom(PostLogon("ann@example.com", "secret1"));
    ASSERT_FALSE(earlier.empty());
    std::string later = SessionFrom(
        Post("/logon", "101=ann%40example.com&102=secret1&submit=%20%20Login%20%20", earlier));
    ASSERT_FALSE(later.empty());
    EXPECT_NE(later, earlier);
    EXPECT_FALSE(SessionFileExists(earlier));
    EXPECT_EQ(Get("/main", earlier).Header("Location"), "logon");
    EXPECT_EQ(Get("/main", later).status, 200);
}

TEST_F(WebPages, PagesWithoutASessionSendTheBrowserToLogonWithTheReturnTarget) {
    RawHttpResponse r = Get("/changepassword?id=5", "");
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.Header("Location"), "logon?onok=changepassword%3Fid%3D5");
    RawHttpResponse root = Get("/", "");
    EXPECT_EQ(root.status, 200);
    EXPECT_NE(root.body.find("<title>Corvane - Login</title>"), std::string::npos);
    EXPECT_NE(root.body.find("Remember me on this computer"), std::string::npos);
    RawHttpResponse action = Get("/accountdelete?id=1", "");
    EXPECT_NE(action.body.find("Your session is expired."), std::string::npos);
    EXPECT_EQ(Get("/main", "corvane_sess=../SessionData/x").Header("Location"), "logon");
}

TEST_F(WebPages, ReturnTargetsOutsideTheServerAreNotFollowed) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    RawHttpResponse r = Post("/logon?onok=http%3A%2F%2Fevil.example%2F",
                             "101=ann%40example.com&102=secret1&submit=%20%20Login%20%20", "");
    EXPECT_NE(r.body.find("window.location = 'main';"), std::string::npos) << r.body;
    std::string session = SessionFrom(r);
    EXPECT_EQ(Get("/logon?onok=%2F%2Fevil.example", session).Header("Location"), "main");
    RawHttpResponse back = Post("/logon?onok=changepassword%3Fid%3D5",
                                "101=ann%40example.com&102=secret1&submit=%20%20Login%20%20", "");
    EXPECT_NE(back.body.find("window.location = 'changepassword?id=5';"), std::string::npos)
        << back.body;
}

TEST_F(WebPages, MainListsTheAccountsSortedAndAnEmptyTableSaysSo) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    AddRecord(L"Accounts", L"1", L"AccountName=beta&AccountDescription=%3Cb%3Ebold");
    AddRecord(L"Accounts", L"2", L"AccountName=Alpha");
    AddRecord(L"Accounts", L"3", L"AccountName=gamma");
    std::string session = SessionFrom(PostLogon("ann@example.com", "secret1"));
    RawHttpResponse main = Get("/main", session);
    EXPECT_NE(main.body.find("<td class=activetab><div style='padding: 2px 15px;'><a "
                             "href=main?type=1 class=active>Accounts</a>"),
              std::string::npos);
    EXPECT_NE(main.body.find("&lt;b&gt;bold"), std::string::npos) << "values are escaped";
    EXPECT_LT(main.body.find(">Alpha<"), main.body.find(">beta<"));
    EXPECT_LT(main.body.find(">beta<"), main.body.find(">gamma<"));
    EXPECT_NE(main.body.find("accountdelete?id=2&amp;type=1"), std::string::npos);
    EXPECT_NE(main.body.find("<form action='accountprop' method=post>"), std::string::npos);
    RawHttpResponse down = Get("/main?type=1&iCol=0&bAsc=0", session);
    EXPECT_LT(down.body.find(">gamma<"), down.body.find(">beta<"));
    EXPECT_LT(down.body.find(">beta<"), down.body.find(">Alpha<"));
    RawHttpResponse contacts = Get("/main?type=2", session);
    EXPECT_NE(contacts.body.find("There are no items in this list"), std::string::npos);
    RawHttpResponse other = Get("/main?type=9", session);
    EXPECT_NE(other.body.find("<form action='entities?type=9' method=post>"), std::string::npos);
}

TEST_F(WebPages, TodoPrioritiesSortAsNumbers) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    AddRecord(L"Todos", L"1", L"TodoName=ten&TodoPriority=10");
    AddRecord(L"Todos", L"2", L"TodoName=two&TodoPriority=2");
    std::string session = SessionFrom(PostLogon("ann@example.com", "secret1"));
    RawHttpResponse r = Get("/main?type=4&iCol=3&bAsc=0", session);
    EXPECT_LT(r.body.find(">ten<"), r.body.find(">two<"));
}

TEST_F(WebPages, AViewerSeesNoActionsAndAForgedDeleteChangesNothing) {
    AddAccount(L"view@example.com", L"secret1", L"3", kPrimaryName, kPrimaryName);
    AddRecord(L"Leads", L"1", L"LeadFirstName=Lee");
    AddRecord(L"Todos", L"1", L"TodoName=call");
    std::string session = SessionFrom(PostLogon("view@example.com", "secret1"));
    RawHttpResponse leads = Get("/main?type=3", session);
    EXPECT_NE(leads.body.find("Lee"), std::string::npos);
    EXPECT_EQ(leads.body.find("Delete"), std::string::npos);
    EXPECT_EQ(leads.body.find("Convert"), std::string::npos);
    EXPECT_EQ(leads.body.find("Add New"), std::string::npos);
    RawHttpResponse del = Get("/tododelete?id=1&type=4&confirmed=yes", session);
    EXPECT_EQ(del.status, 302);
    EXPECT_EQ(del.Header("Location"), "main?type=4");
    EXPECT_TRUE(RecordExists(L"Todos", L"1"));
    Get("/leadconvert?id=1&type=3", session);
    EXPECT_EQ(RecordFile(L"Leads", L"1").find("Converted"), std::string::npos);
}

TEST_F(WebPages, DeleteAsksFirstThenDeletes) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    AddRecord(L"Todos", L"1", L"TodoName=call");
    std::string session = SessionFrom(PostLogon("ann@example.com", "secret1"));
    RawHttpResponse ask = Get("/tododelete?id=1&type=4", session);
    EXPECT_NE(ask.body.find("Are you sure you want to delete the selected item?"),
              std::string::npos);
    EXPECT_NE(ask.body.find("tododelete?id=1&amp;confirmed=yes&amp;id=1&amp;type=4"),
              std::string::npos)
        << ask.body;
    EXPECT_TRUE(RecordExists(L"Todos", L"1"));
    RawHttpResponse done = Get("/tododelete?id=1&type=4&confirmed=yes", session);
    EXPECT_EQ(done.Header("Location"), "main?type=4");
    EXPECT_FALSE(RecordExists(L"Todos", L"1"));
}

TEST_F(WebPages, ADisabledAccountsSessionCanNoLongerDelete) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    AddRecord(L"Todos", L"1", L"TodoName=call");
    std::string session = SessionFrom(PostLogon("ann@example.com", "secret1"));
    SetAccountField(L"ann@example.com", L"Enabled", L"0");
    RawHttpResponse del = Get("/tododelete?id=1&type=4&confirmed=yes", session);
    EXPECT_NE(del.body.find("Your session is expired."), std::string::npos);
    EXPECT_TRUE(RecordExists(L"Todos", L"1"));
    EXPECT_FALSE(SessionFileExists(session));
}

TEST_F(WebPages, SavingATabNamedUserLeavesTheSessionsUserAlone) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    std::string session = SessionFrom(PostLogon("ann@example.com", "secret1"));
    EXPECT_EQ(GetRaw("/saveItemDialogTab?tabName=user&iTab=2", session), ";");
    RawHttpResponse main = Get("/main", session);
    EXPECT_NE(main.body.find("Logged on as ann@example.com"), std::string::npos);
    EXPECT_NE(SessionFileText(session).find("iTab%3D2%26tabName%3Duser"), std::string::npos)
        << SessionFileText(session);
}

TEST_F(WebPages, ChangePasswordRefusesShortAndMismatchedEntries) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    std::string session = SessionFrom(PostLogon("ann@example.com", "secret1"));
    struct Case {
        const char* body;
        const char* message;
    } cases[] = {
        {"101=secret1&102=&103=", "A blank password is not allowed."},
        {"101=secret1&102=abc&103=abc", "The password must have a minimum of 6 characters."},
        {"101=secret1&102=abcdefg&103=abcdefh", "does not match the first entry"},
        {"101=wrong&102=abcdefg&103=abcdefg", "Invalid password. Please try again."},
    };
    std::string before = AccountFile(L"ann@example.com");
    for (const Case& c : cases) {
        RawHttpResponse r =
            Post("/changepassword", std::string(c.body) + "&submit=%20%20OK%20%20", session);
        EXPECT_NE(r.body.find(c.message), std::string::npos) << c.body << "\n" << r.body;
    }
    EXPECT_EQ(AccountFile(L"ann@example.com"), before);
    RawHttpResponse ok = Post(
        "/changepassword", "101=secret1&102=newpass1&103=newpass1&submit=%20%20OK%20%20", session);
    EXPECT_NE(ok.body.find("window.location = 'changepasswordchanged';"), std::string::npos);
    EXPECT_FALSE(SessionFrom(PostLogon("ann@example.com", "newpass1")).empty());
}

TEST_F(WebPages, OpenAttachedFileServesOnlyFilesOfTheNotesFolder) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    std::wstring note = PutDataFile(L"Notes\\4\\memo.txt", "memo text");
    std::wstring outside = PutDataFile(L"Accounts\\secret.txt", "not for you");
    std::string session = SessionFrom(PostLogon("ann@example.com", "secret1"));
    RawHttpResponse inside = Get("/openattachedfile?file=" + UrlEncode(note), session);
    EXPECT_EQ(inside.status, 200);
    EXPECT_EQ(inside.body, "memo text");
    for (std::wstring path : {outside, DataPath(L"Notes\\..\\Accounts\\secret.txt"),
                              DataPath(L"Notes"), DataPath(L"Notes\\4\\memo.txt:x")}) {
        RawHttpResponse r = Get("/openattachedfile?file=" + UrlEncode(path), session);
        EXPECT_EQ(r.status, 404) << UrlEncode(path);
    }
}

TEST_F(WebPages, LostPasswordMailsANewPasswordThroughTheSmtpPeer) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    SmtpTestPeer peer;
    UseSmtpPeer(peer);
    RawHttpResponse unknown =
        Post("/lostpassword", "101=nobody%40example.com&submit=%20%20OK%20%20", "");
    EXPECT_NE(unknown.body.find("This user doesn\\'t exist"), std::string::npos);
    RawHttpResponse r = Post("/lostpassword", "101=Ann%40Example.com&submit=%20%20OK%20%20", "");
    EXPECT_NE(r.body.find("window.location = 'lostpasswordsent';"), std::string::npos) << r.body;
    std::string message = WaitForMail(peer);
    EXPECT_NE(message.find("Subject: Corvane Customer Database: Logon Details"), std::string::npos)
        << message;
    EXPECT_NE(message.find("Email: ann@example.com"), std::string::npos);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(message, m, std::regex("Password: ([a-z]{8})")));
    EXPECT_TRUE(peer.Saw("RCPT TO:<ann@example.com>"));
    EXPECT_FALSE(SessionFrom(PostLogon("ann@example.com", m[1].str().c_str())).empty());
    EXPECT_TRUE(SessionFrom(PostLogon("ann@example.com", "secret1")).empty())
        << "once the mailed password was used, the old one no longer opens the account";
}

TEST_F(WebPages, CurlLogsOnAndListsWithTheCookie) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    AddRecord(L"Accounts", L"1", L"AccountName=Curl%20Customer");
    std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    std::string jar = "/tmp/corvane-web1-jar-" + std::to_string(GetCurrentProcessId());
    std::string logon;
    ASSERT_EQ(RunUnixShell("curl -s -i --max-time 30 -c " + jar +
                               " -d '101=ann%40example.com&102=secret1&submit=%20%20Login%20%20' " +
                               base + "/logon",
                           &logon),
              0)
        << logon;
    EXPECT_NE(logon.find("HttpOnly"), std::string::npos) << logon;
    std::string main;
    RunUnixShell("curl -s --max-time 30 -b " + jar + " " + base + "/main", &main);
    RunUnixShell("rm -f " + jar);
    EXPECT_NE(main.find("Curl Customer"), std::string::npos) << main;
}
