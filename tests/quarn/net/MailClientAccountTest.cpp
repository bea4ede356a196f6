#include "quarn/net/MailClientAccount.h"
#include "quarn/net/MailClientDefaults.h"

#include "quarn/settings/Settings.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "tests/support/net/RecordingJob.h"
#include "tests/support/net/SmtpTestPeer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

void PutBinary(const wchar_t* path, const wchar_t* name, const void* bytes, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, REG_BINARY, static_cast<const BYTE*>(bytes), size);
    RegCloseKey(key);
}

void CreateFolders(const std::wstring& path) {
    for (size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1))
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    CreateDirectoryW(path.c_str(), nullptr);
}

constexpr wchar_t kClients[] = L"software\\clients\\mail";
constexpr wchar_t kProfiles[] =
    L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows Messaging Subsystem\\Profiles";
constexpr wchar_t kAccountList[] = L"{ED475418-B0D6-11D2-8C3B-00104B2A6676}";

// A mail client's account, laid out in the sandbox's registry and application-data folders.
class MailClientTest : public ::testing::Test {
public:
    void SetUp() override {
        FreshRegistry();
        roaming = data.Join(L"Roaming");
        local = data.Join(L"Local");
        CreateFolders(roaming);
        CreateFolders(local);
        SetMailClientDataFolders(roaming.c_str(), local.c_str());
    }
    void TearDown() override { SetMailClientDataFolders(nullptr, nullptr); }

    // The old sandbox goes first: its end detaches the hives.
    void FreshRegistry() {
        sandbox.reset();
        sandbox = std::make_unique<RegistrySandbox>();
        ASSERT_TRUE(sandbox->IsActive());
    }

    void UseClient(const wchar_t* name, HKEY hive = HKEY_CURRENT_USER) {
        sandbox->PutRaw(hive, kClients, L"", name);
    }
    // Two profiles, only the second the default; its prefs name the server and the identity.
    void LayOutThunderbird(const std::string& host) {
        std::wstring folder = roaming + L"\\Thunderbird";
        CreateFolders(folder + L"\\Profiles\\first.default");
        CreateFolders(folder + L"\\Profiles\\second.work");
        WriteFileBytes(folder + L"\\profiles.ini",
                       "[General]\r\nStartWithLastProfile=1\r\n\r\n"
                       "[Profile0]\r\nName=default\r\nIsRelative=1\r\n"
                       "Path=Profiles/first.default\r\n\r\n"
                       "[Profile1]\r\nName=work\r\nIsRelative=1\r\nPath=Profiles/second.work\r\n"
                       "Default=1\r\n");
        WriteFileBytes(folder + L"\\Profiles\\first.default\\prefs.js",
                       "user_pref(\"mail.smtp.defaultserver\", \"smtp1\");\n"
                       "user_pref(\"mail.smtpserver.smtp1.hostname\", \"wrong.example\");\n");
        WriteFileBytes(folder + L"\\Profiles\\second.work\\prefs.js",
                       "// Mozilla User Preferences\n"
                       "user_pref(\"mail.account.account1.identities\", \"id1\");\n"
                       "user_pref(\"mail.account.account10.identities\", \"id9\");\n"
                       "user_pref(\"mail.accountmanager.defaultaccount\", \"account2,account1\");\n"
                       "user_pref(\"mail.identity.id1.useremail\", \"jane@shop.example\");\n"
                       "user_pref(\"mail.identity.id9.useremail\", \"wrong@shop.example\");\n"
                       "  user_pref(\"mail.smtp.defaultserver\", \"smtp2\");\n"
                       "user_pref(\"mail.smtpserver.smtp2.hostname\", \"" +
                           host + "\");\n");
    }

    std::unique_ptr<RegistrySandbox> sandbox;
    TestFolder data;
    std::wstring roaming, local;
};

} // namespace

TEST_F(MailClientTest, EachClientsAccountIsRead) {
    struct Case {
        const char* what;
        std::function<void(MailClientTest&)> layOut;
        bool found;
        const wchar_t* server;
        const wchar_t* address;
    } cases[] = {
        {"Thunderbird, default profile second",
         [](MailClientTest& t) {
             t.UseClient(L"Mozilla Thunderbird");
             t.LayOutThunderbird("smtp.shop.example");
         },
         true, L"smtp.shop.example", L"jane@shop.example"},
        {"Outlook, account number from the list value",
         [](MailClientTest& t) {
             t.UseClient(L"microsoft outlook", HKEY_LOCAL_MACHINE);
             t.sandbox->PutRaw(HKEY_CURRENT_USER, kProfiles, L"DefaultProfile", L"Outlook");
             std::wstring profile = std::wstring(kProfiles) + L"\\Outlook";
             t.sandbox->PutRaw(HKEY_CURRENT_USER, (profile + L"\\0a0d020000000000c000000000000046").c_str(),
                              L"Other", L"x");
             const BYTE list[] = {2, 0, 0, 0, 3, 0, 0, 0};
             PutBinary((profile + L"\\9375CFF0413111d3B88A00104B2A6676").c_str(), kAccountList,
                       list, sizeof list);
             std::wstring account = profile + L"\\9375CFF0413111d3B88A00104B2A6676\\00000002";
             t.sandbox->PutRaw(HKEY_CURRENT_USER, account.c_str(), L"SMTP Server", L"mail.office.example");
             t.sandbox->PutRaw(HKEY_CURRENT_USER, account.c_str(), L"Email", L"bob@office.example");
         },
         true, L"mail.office.example", L"bob@office.example"},
        {"Outlook, no subkey holds the account list",
         [](MailClientTest& t) {
             t.UseClient(L"Microsoft Outlook");
             t.sandbox->PutRaw(HKEY_CURRENT_USER, kProfiles, L"DefaultProfile", L"Outlook");
             std::wstring profile = std::wstring(kProfiles) + L"\\Outlook";
             const BYTE shortList[] = {2, 0, 0};
             PutBinary((profile + L"\\9375CFF0413111d3B88A00104B2A6676").c_str(), kAccountList,
                       shortList, sizeof shortList);
         },
         false, L"", L""},
        {"Outlook Express",
         [](MailClientTest& t) {
             t.UseClient(L"Outlook Express");
             t.sandbox->PutRaw(HKEY_CURRENT_USER, L"Software\\Microsoft\\Internet Account Manager",
                              L"Default Mail Account", L"00000001");
             const wchar_t* account =
                 L"Software\\Microsoft\\Internet Account Manager\\Accounts\\00000001";
             t.sandbox->PutRaw(HKEY_CURRENT_USER, account, L"SMTP Server", L"smtp.isp.example");
             t.sandbox->PutRaw(HKEY_CURRENT_USER, account, L"SMTP Email Address", L"al@isp.example");
         },
         true, L"smtp.isp.example", L"al@isp.example"},
        {"Windows Mail, account file as XML",
         [](MailClientTest& t) {
             t.UseClient(L"Windows Mail");
             t.sandbox->PutRaw(HKEY_CURRENT_USER, L"software\\microsoft\\iam", L"Default Mail Account",
                              L"account{1}.oeaccount");
             std::wstring folder = t.local + L"\\microsoft\\windows mail\\local folders";
             CreateFolders(folder);
             WriteFileBytes(folder + L"\\account{1}.oeaccount",
                            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                            "<MessageAccount>\r\n<SMTP_Server type=\"SZ\">smtp.home.example"
                            "</SMTP_Server>\r\n<SMTP_Email_Address type=\"SZ\">kim@home.example"
                            "</SMTP_Email_Address>\r\n</MessageAccount>\r\n");
         },
         true, L"smtp.home.example", L"kim@home.example"},
        {"Eudora, settings in application data",
         [](MailClientTest& t) {
             t.UseClient(L"Eudora");
             std::wstring program = t.data.Join(L"Eudora");
             CreateFolders(program);
             t.sandbox->PutRaw(HKEY_LOCAL_MACHINE,
                              L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Eudora.exe",
                              L"Path", program);
             WriteFileBytes(program + L"\\deudora.ini", "[Settings]\r\nUseAppData=1\r\n");
             std::wstring folder = t.roaming + L"\\Qualcomm\\Eudora";
             CreateFolders(folder);
             WriteFileBytes(folder + L"\\eudora.ini",
                            "[Settings]\r\nSMTPServer=smtp.eudora.example\r\n"
                            "ReturnAddress=pat@eudora.example\r\n");
         },
         true, L"smtp.eudora.example", L"pat@eudora.example"},
        {"a client without a reader", [](MailClientTest& t) { t.UseClient(L"Pegasus Mail"); },
         false, L"", L""},
        {"no default client", [](MailClientTest&) {}, false, L"", L""},
    };
    for (const Case& c : cases) {
        FreshRegistry();
        c.layOut(*this);
        wchar_t server[260] = L"stale", address[260] = L"stale";
        EXPECT_EQ(GetDefaultMailClientAccount(server, address), c.found) << c.what;
        EXPECT_STREQ(server, c.server) << c.what;
        EXPECT_STREQ(address, c.address) << c.what;
    }
}

TEST_F(MailClientTest, DefaultsAreTakenOnceAndTheServerTested) {
    SmtpTestPeer peer;
    std::wstring host = peer.HostText();
    UseClient(L"Mozilla Thunderbird");
    LayOutThunderbird(std::string(host.begin(), host.end()));
    MailClientDefaults defaults;
    RecordingJob job;
    defaults.ApplyMailClientDefaults(job);
    wchar_t value[260];
    ReadSetting(L"Email", L"MailSMTPHost", L"", value);
    EXPECT_EQ(std::wstring(value), host);
    ReadSetting(L"Email", L"ReplyToEmail", L"", value);
    EXPECT_STREQ(value, L"jane@shop.example");
    EXPECT_TRUE(ReadSettingBool(L"Email", L"UseSMTPHost", false));
    EXPECT_TRUE(peer.Saw("HELO "));
    size_t lines = peer.Transcript().size();

    // The second call leaves everything alone, even after the user changed the settings.
    WriteSetting(L"Email", L"MailSMTPHost", L"relay.user.example");
    defaults.ApplyMailClientDefaults(job);
    ReadSetting(L"Email", L"MailSMTPHost", L"", value);
    EXPECT_STREQ(value, L"relay.user.example");
    EXPECT_EQ(peer.Transcript().size(), lines);
}

TEST_F(MailClientTest, UnreachableServerLeavesSmtpOffAndNoClientIsNotRetried) {
    UseClient(L"Mozilla Thunderbird");
    LayOutThunderbird("127.0.0.1:" + std::to_string(FreeLoopbackPort()));
    MailClientDefaults defaults;
    RecordingJob job;
    defaults.ApplyMailClientDefaults(job);
    EXPECT_FALSE(ReadSettingBool(L"Email", L"UseSMTPHost", true));
    EXPECT_TRUE(ReadSettingBool(L"Email", L"DefaultsSet", false));

    FreshRegistry();
    defaults.ApplyMailClientDefaults(job); // no mail client at all
    EXPECT_TRUE(ReadSettingBool(L"Email", L"DefaultsSet", false));
    UseClient(L"Mozilla Thunderbird");
    defaults.ApplyMailClientDefaults(job);
    wchar_t value[260];
    ReadSetting(L"Email", L"MailSMTPHost", L"", value);
    EXPECT_STREQ(value, L"");
}
