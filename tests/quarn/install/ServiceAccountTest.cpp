// The service's log-on account and access: what "-setaccount" and "-setaccess" ask of the
// security calls, against a recording security (Wine keeps no access lists or rights), and
// the password channel between the desktop and the elevated copy, for real.

#include "quarn/files/DataRoot.h"
#include "quarn/install/PasswordChannel.h"
#include "quarn/install/ServiceAccess.h"
#include "quarn/install/ServiceAccount.h"
#include "quarn/settings/Settings.h"
#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <thread>
#include <vector>

namespace {

class RecordingSecurity : public LServiceSecurity {
public:
    bool ChangeServiceAccount(const wchar_t* account, const wchar_t* password) override {
        calls.push_back(std::wstring(L"account ") + account + L" " + password);
        return accountChanges;
    }
    bool GrantServiceLogonRight(const wchar_t* name) override {
        calls.push_back(std::wstring(L"logon right ") + name);
        return true;
    }
    bool MergeAccessEntries(const LAccessTarget& target,
                            const std::vector<LAccessEntry>& entries) override {
        merged.push_back({target, entries});
        return true;
    }
    bool IsServiceRunning() override { return running; }
    std::vector<LLocalUser> ListLocalUsers() override { return users; }

    bool accountChanges = true;
    bool running = true;
    std::vector<LLocalUser> users;
    std::vector<std::wstring> calls;
    std::vector<std::pair<LAccessTarget, std::vector<LAccessEntry>>> merged;
};

class ServiceAccount : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sandbox.IsActive()); }
    RegistrySandbox sandbox;
    RecordingSecurity security;
};

// "name:G" for a granted entry, "name:R" for a revoked one; "*" is Authenticated Users.
std::wstring Describe(const std::vector<LAccessEntry>& entries) {
    std::wstring text;
    for (const LAccessEntry& entry : entries) {
        text += entry.user.empty() ? L"*" : entry.user;
        text += entry.mode == GRANT_ACCESS ? L":G " : L":R ";
    }
    return text;
}

} // namespace

TEST_F(ServiceAccount, AnAccountWithoutADomainIsStoredWithADotAndTheRightGoesToTheBareName) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* stored;
        const wchar_t* rightTo;
    } cases[] = {
        {L"bob", L".\\bob", L"bob"},
        {L".\\bob", L".\\bob", L"bob"},
        {L"OFFICE\\bob", L"OFFICE\\bob", L"OFFICE\\bob"},
    };
    for (const Case& c : cases) {
        security.calls.clear();
        ASSERT_TRUE(SetServiceAccount(c.typed, L"pw", security));
        std::vector<std::wstring> expected = {std::wstring(L"account ") + c.stored + L" pw",
                                              std::wstring(L"logon right ") + c.rightTo};
        EXPECT_EQ(security.calls, expected);
        EXPECT_EQ(ReadServiceAccount(), c.stored);
    }
    // A failed change stores nothing and grants nothing.
    security.accountChanges = false;
    security.calls.clear();
    EXPECT_FALSE(SetServiceAccount(L"carol", L"pw", security));
    EXPECT_EQ(security.calls.size(), 1u);
    EXPECT_EQ(ReadServiceAccount(), L"OFFICE\\bob");
}

TEST_F(ServiceAccount, ThePasswordComesOverTheChannelOnlyToTheProcessItIsFor) {
    LPasswordChannel channel;
    ASSERT_TRUE(channel.Open());
    EXPECT_EQ(channel.Name().rfind(L"CorvaneAccount-", 0), 0u);
    EXPECT_EQ(channel.Name().size(), 15u + 32u);
    EXPECT_EQ(FormatSetAccountParameters(L"bob", channel.Name()),
              L"-setaccount \"bob\" \"" + channel.Name() + L"\"");
    // Two channels never share a name.
    LPasswordChannel second;
    ASSERT_TRUE(second.Open());
    EXPECT_NE(second.Name(), channel.Name());
    bool served = false;
    std::thread server([&] { served = channel.Serve(GetCurrentProcessId(), L"s3cret", 15000); });
    // Another process on the pipe gets nothing, and the channel goes on waiting.
    ChildProcess other;
    ASSERT_TRUE(other.Start(L"password_reader", L"\"" + channel.Name() + L"\""));
    EXPECT_EQ(other.Wait(10000), 0);
    // The "-setaccount" mode of this process then receives it.
    EXPECT_TRUE(SetServiceAccountFromChannel(L"bob", channel.Name().c_str(), security));
    server.join();
    EXPECT_TRUE(served);
    EXPECT_EQ(security.calls, (std::vector<std::wstring>{L"account .\\bob s3cret",
                                                         L"logon right bob"}));
    EXPECT_EQ(ReadServiceAccount(), L".\\bob");
}

TEST_F(ServiceAccount, ANameThatIsNoChannelGivesNoPasswordAndSetsNothing) {
    EXPECT_FALSE(SetServiceAccountFromChannel(L"bob", L"CorvaneAccount-none", security));
    EXPECT_FALSE(SetServiceAccountFromChannel(L"bob", L"", security));
    EXPECT_TRUE(security.calls.empty());
    EXPECT_EQ(ReadServiceAccount(), L".\\LocalSystem");
}

TEST_F(ServiceAccount, EachAccessSettingGrantsAndRevokesOnTheServiceKeyPipeAndDataRoot) {
    TempFolder root;
    SetDataRootFolder(root.Path().c_str());
    security.users = {{L"admin", false, true}, {L"bob", false, false}, {L"carol", false, false}};
    WriteSetting(L"Service", L"Granted", L"Bob;");
    struct Case {
        int access;
        const wchar_t* entries;
    } cases[] = {
        {0, L"admin:G bob:R carol:R *:R "},
        {1, L"admin:G bob:R carol:R *:G "},
        {2, L"admin:G bob:G carol:R *:R "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.access);
        WriteSettingInt(L"Service", L"Access", c.access);
        security.merged.clear();
        ASSERT_TRUE(ApplyServiceAccess(security));
        ASSERT_EQ(security.merged.size(), 4u);
        struct Object {
            SE_OBJECT_TYPE type;
            std::wstring name;
            DWORD rights;
            DWORD inheritance;
        } objects[] = {
            {SE_SERVICE, L"CorvaneService", SERVICE_START | SERVICE_STOP, NO_INHERITANCE},
            {SE_REGISTRY_KEY, L"MACHINE\\Software\\Vantor Software\\Corvane", GENERIC_ALL,
             SUB_CONTAINERS_AND_OBJECTS_INHERIT | INHERIT_ONLY},
            {SE_KERNEL_OBJECT, L"\\\\.\\pipe\\CorvaneService", GENERIC_READ | GENERIC_WRITE,
             NO_INHERITANCE},
            {SE_FILE_OBJECT, root.Path(), GENERIC_ALL,
             SUB_CONTAINERS_AND_OBJECTS_INHERIT | INHERIT_ONLY},
        };
        for (size_t i = 0; i < 4; ++i) {
            const auto& [target, entries] = security.merged[i];
            EXPECT_EQ(target.type, objects[i].type);
            EXPECT_EQ(target.name, objects[i].name);
            EXPECT_EQ(target.openAsPipe, objects[i].type == SE_KERNEL_OBJECT);
            EXPECT_EQ(Describe(entries), c.entries) << i;
            for (const LAccessEntry& entry : entries) {
                EXPECT_EQ(entry.rights, objects[i].rights);
                EXPECT_EQ(entry.inheritance, objects[i].inheritance);
            }
        }
    }
    // A stopped service has no pipe to change.
    security.running = false;
    security.merged.clear();
    ApplyServiceAccess(security);
    ASSERT_EQ(security.merged.size(), 3u);
    EXPECT_EQ(security.merged[2].first.type, SE_FILE_OBJECT);
    SetDataRootFolder(nullptr);
}

TEST_F(ServiceAccount, GrantedNamesAreWholeNamesOfTheList) {
    struct Case {
        const wchar_t* granted;
        const wchar_t* name;
        bool expected;
    } cases[] = {
        {L"bob;carol;", L"carol", true}, {L"bob;carol;", L"CAROL", true},
        {L"bobby;", L"bob", false},      {L"bob", L"bob", true},
        {L"", L"bob", false},            {L";;", L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNameGranted(c.granted, c.name), c.expected) << c.granted << " " << c.name;
}

TEST(LocalUsers, TheLoggedOnUserIsListedAsAnAdministratorUnderWine) {
    wchar_t name[256];
    DWORD length = 256;
    ASSERT_TRUE(GetUserNameW(name, &length));
    std::vector<LLocalUser> users = SystemServiceSecurity().ListLocalUsers();
    auto found = std::find_if(users.begin(), users.end(), [&](const LLocalUser& user) {
        return _wcsicmp(user.name.c_str(), name) == 0;
    });
    ASSERT_NE(found, users.end());
    // Every user of a Wine prefix is an administrator.
    EXPECT_TRUE(found->administrator);
    EXPECT_FALSE(found->chosen);
}
