// Session files: ids, loading by cookie value, writing back, the end of a session and the
// purge by age.

#include "quarn/files/DataRoot.h"
#include "quarn/web/LWebSession.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <ctime>
#include <cwchar>
#include <string>

namespace {

class WebSessionFiles : public ::testing::Test {
protected:
    void SetUp() override { SetDataRootFolder(folder.Path()); }
    void TearDown() override { SetDataRootFolder(nullptr); }

    std::wstring SessionPath(const std::wstring& id) {
        return folder.Join(L"SessionData") + L"\\" + id + L".sess";
    }
    // Sets the file's last write time to that many seconds before now.
    void Age(const std::wstring& path, long long seconds) {
        HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ULARGE_INTEGER t;
        t.QuadPart =
            (static_cast<ULONGLONG>(time(nullptr) - seconds)) * 10000000ULL + 116444736000000000ULL;
        FILETIME ft = {t.LowPart, t.HighPart};
        SetFileTime(file, nullptr, nullptr, &ft);
        CloseHandle(file);
    }
    std::wstring MakeSession(bool remember) {
        LWebSession session;
        EXPECT_TRUE(session.Create(remember));
        session.Set(kSessionUserKey, L"ann@example.com");
        return session.Id();
    }

    TestFolder folder;
};

} // namespace

TEST_F(WebSessionFiles, IdsCarryThePrefixManyRandomLettersAndDiffer) {
    LWebSession a;
    LWebSession b;
    ASSERT_TRUE(a.Create(false));
    ASSERT_TRUE(b.Create(true));
    EXPECT_EQ(a.Id()[0], L's');
    EXPECT_EQ(b.Id()[0], L'l');
    for (int i = 1; i <= kSessionIdLetters; ++i)
        EXPECT_TRUE(a.Id()[i] >= L'a' && a.Id()[i] <= L'z') << i;
    EXPECT_GE(wcslen(a.Id()), size_t(1 + kSessionIdLetters + 1));
    EXPECT_STRNE(a.Id() + 1, b.Id() + 1);
}

TEST_F(WebSessionFiles, ValuesWrittenAtCloseAreLoadedByTheCookieValue) {
    std::wstring id;
    {
        LWebSession session;
        ASSERT_TRUE(session.Create(false));
        session.Set(kSessionUserKey, L"ann@example.com");
        session.Set(kSessionProfileKey, L"C:\\data & more");
        id = session.Id();
    }
    EXPECT_EQ(ReadFileBytes(SessionPath(id)),
              "profile=C%3A%5Cdata%20%26%20more&user=ann%40example.com");
    LWebSession loaded;
    ASSERT_TRUE(loaded.Load(id.c_str()));
    EXPECT_TRUE(loaded.IsLoggedOn());
    EXPECT_STREQ(loaded.Get(kSessionUserKey), L"ann@example.com");
    EXPECT_STREQ(loaded.Get(kSessionProfileKey), L"C:\\data & more");
}

TEST_F(WebSessionFiles, ACookieWithASlashOrBackslashNeverLoads) {
    std::wstring id = MakeSession(false);
    CreateDirectoryW(folder.Join(L"SessionData\\sub").c_str(), nullptr);
    CopyFileW(SessionPath(id).c_str(), (folder.Join(L"SessionData\\sub") + L"\\x.sess").c_str(),
              FALSE);
    for (const wchar_t* cookie : {L"sub/x", L"sub\\x", L"../SessionData/x", L""}) {
        LWebSession session;
        EXPECT_FALSE(session.Load(cookie)) << cookie;
        EXPECT_FALSE(session.IsLoggedOn());
    }
    LWebSession unknown;
    EXPECT_FALSE(unknown.Load(L"snosuchsession1"));
}

TEST_F(WebSessionFiles, EndDeletesTheFileAndTheBrowserIsNoLongerLoggedOn) {
    std::wstring id = MakeSession(false);
    LWebSession session;
    ASSERT_TRUE(session.Load(id.c_str()));
    session.End();
    EXPECT_FALSE(session.IsLoggedOn());
    EXPECT_EQ(GetFileAttributesW(SessionPath(id).c_str()), INVALID_FILE_ATTRIBUTES);
    LWebSession again;
    EXPECT_FALSE(again.Load(id.c_str()));
}

TEST_F(WebSessionFiles, ANewSessionEndsTheOneTheRequestCameWith) {
    std::wstring earlier = MakeSession(false);
    LWebSession session;
    ASSERT_TRUE(session.Load(earlier.c_str()));
    ASSERT_TRUE(session.Create(false));
    session.Save();
    EXPECT_STRNE(session.Id(), earlier.c_str());
    EXPECT_EQ(GetFileAttributesW(SessionPath(earlier).c_str()), INVALID_FILE_ATTRIBUTES);
    LWebSession old;
    EXPECT_FALSE(old.Load(earlier.c_str()));
    LWebSession current;
    EXPECT_TRUE(current.Load(session.Id()));
}

TEST_F(WebSessionFiles, PurgeDeletesShortSessionsAfterSevenDaysAndRememberedOnesMuchLater) {
    std::wstring shortOld = MakeSession(false);
    std::wstring shortYoung = MakeSession(false);
    std::wstring longOld = MakeSession(true);
    std::wstring longAncient = MakeSession(true);
    Age(SessionPath(shortOld), kSessionMaxAge + 60);
    Age(SessionPath(shortYoung), kSessionMaxAge - 60);
    Age(SessionPath(longOld), kSessionMaxAge + 60);
    Age(SessionPath(longAncient), kRememberedSessionMaxAge + 60);
    // A load purges (at most once a minute), whatever its own cookie.
    LWebSession other;
    other.Load(L"");
    EXPECT_EQ(GetFileAttributesW(SessionPath(shortOld).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW(SessionPath(shortYoung).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW(SessionPath(longOld).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(SessionPath(longAncient).c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(WebSessionFiles, ReadingASessionDoesNotMakeItYounger) {
    std::wstring id = MakeSession(false);
    Age(SessionPath(id), kSessionMaxAge - 60);
    {
        LWebSession session;
        ASSERT_TRUE(session.Load(id.c_str()));
    }
    Age(SessionPath(id), kSessionMaxAge + 60);
    LWebSession later;
    EXPECT_FALSE(later.Load(id.c_str()));
}

TEST(WebSessionTabs, TabStatesLiveInTheirOwnNamespace) {
    LString user;
    MakeTabStateKey(L"user", user);
    EXPECT_STRNE(user.Text(), kSessionUserKey);
    LString profile;
    MakeTabStateKey(L"profile", profile);
    EXPECT_STRNE(profile.Text(), kSessionProfileKey);
}
