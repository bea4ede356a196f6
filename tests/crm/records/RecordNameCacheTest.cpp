// The names a refresh of the desktop keeps: each table read once per refresh, what this
// process saves seen at once, what another process changed seen from the next refresh on,
// and nothing kept outside a refresh or on another thread.

#include "FixtureBusiness.h"

#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordNameCache.h"
#include "quarn/base/LStringList.h"
#include "support/EndingThreads.h"
#include "support/FaultyFileSystem.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Counts the opens of record files of one table.
class CountingFileSystem : public FaultyFileSystem {
public:
    explicit CountingFileSystem(std::wstring folder) : m_folder(std::move(folder) + L"\\") {}
    HANDLE Create(const wchar_t* path, DWORD access, DWORD sharing, DWORD disposition,
                  DWORD attributes) override {
        if (_wcsnicmp(path, m_folder.c_str(), m_folder.size()) == 0)
            ++opens;
        return FaultyFileSystem::Create(path, access, sharing, disposition, attributes);
    }
    int opens = 0;

private:
    std::wstring m_folder;
};

std::vector<std::wstring> Names(const LStringList& list) {
    std::vector<std::wstring> names;
    for (size_t i = 0; i < list.Count(); ++i)
        names.push_back(list.Item(i));
    return names;
}

std::wstring AccountName(const BusinessOptions& options, const wchar_t* id) {
    wchar_t name[kRecordIdSize];
    GetAccountNameById(options, id, name);
    return name;
}

// What the combo boxes and rows of one refresh ask about accounts.
void LookUpAccounts(const BusinessOptions& options, std::vector<std::wstring>* seen) {
    LStringList list;
    ListAccountNames(options, list);
    *seen = Names(list);
    ListOwnCompanyContactNames(options, list);
    for (const std::wstring& name : Names(list))
        seen->push_back(name);
    wchar_t name[kRecordIdSize];
    for (const wchar_t* id : {L"2", L"3", L"2"}) {
        GetRelatedItemName(options, kRelatedAccount, id, name);
        seen->push_back(name);
    }
}

// The fixture business; RenameAcmeElsewhere rewrites account 2 ("Acme Ltd") in its file, as
// the web service would.
class RecordNameCacheTest : public testing::Test {
protected:
    std::wstring Acme() { return AccountName(business.Options(), L"2"); }
    void RenameAcmeElsewhere(const char* encodedName) {
        WriteFileBytes(business.Table(L"Accounts") + L"\\2.dat",
                       std::string("AccountName=") + encodedName);
    }

    FixtureBusiness business;
};

} // namespace

TEST_F(RecordNameCacheTest, ARefreshReadsTheAccountsOnceForAllItsLookUpsWithTheSameAnswers) {
    const int accounts = business.Count(L"Accounts");
    CountingFileSystem files(business.Table(L"Accounts"));
    std::vector<std::wstring> uncached, cached;
    LookUpAccounts(business.Options(), &uncached);
    int opensWithout = files.opens;
    files.opens = 0;
    {
        RecordNamesRefresh refresh;
        LookUpAccounts(business.Options(), &cached);
    }
    EXPECT_EQ(cached, uncached);
    EXPECT_EQ(files.opens, accounts);
    EXPECT_GT(opensWithout, files.opens);
}

TEST_F(RecordNameCacheTest, OwnSavesShowAtOnceOtherChangesFromTheNextRefresh) {
    RecordNamesRefresh outer;
    ASSERT_EQ(Acme(), L"Acme Ltd");
    // This refresh keeps what it read.
    RenameAcmeElsewhere("Acme%20Two");
    EXPECT_EQ(Acme(), L"Acme Ltd");
    {
        RecordNamesRefresh nested; // part of the same refresh
        EXPECT_EQ(Acme(), L"Acme Ltd");
    }
    // A save of this process drops what was kept.
    {
        LRecord globex;
        ASSERT_TRUE(globex.Open(L"3", business.Table(L"Accounts").c_str()));
        globex.SetString(kAccountName, L"Globex Two");
        ASSERT_TRUE(globex.Flush());
    }
    EXPECT_EQ(AccountName(business.Options(), L"3"), L"Globex Two");
    EXPECT_EQ(Acme(), L"Acme Two");
    RenameAcmeElsewhere("Acme%20Three");
    EXPECT_EQ(Acme(), L"Acme Two");
    // Another thread never sees what this thread's refresh keeps.
    std::wstring fromThread;
    std::thread([&] { fromThread = Acme(); }).join();
    EXPECT_EQ(fromThread, L"Acme Three");
}

TEST_F(RecordNameCacheTest, EachRefreshAndNoRefreshReadTheFilesAgain) {
    {
        RecordNamesRefresh first;
        ASSERT_EQ(Acme(), L"Acme Ltd");
    }
    RenameAcmeElsewhere("Acme%20Two");
    EXPECT_EQ(Acme(), L"Acme Two");
    RecordNamesRefresh second;
    EXPECT_EQ(Acme(), L"Acme Two");
}

TEST_F(RecordNameCacheTest, ANamesReadStartedAheadServesTheRefreshWithTheSameAnswers) {
    const int accounts = business.Count(L"Accounts");
    std::vector<std::wstring> uncached, ahead;
    LookUpAccounts(business.Options(), &uncached);
    CountingFileSystem files(business.Table(L"Accounts"));
    {
        RecordNamesRefresh refresh;
        StartReadingAccountAndContactNames(business.Options());
        LookUpAccounts(business.Options(), &ahead);
    }
    EXPECT_EQ(ahead, uncached);
    EXPECT_EQ(files.opens, accounts);
    // Outside a refresh nothing is read ahead; a read nobody took ends with its refresh.
    files.opens = 0;
    StartReadingAccountAndContactNames(business.Options());
    EXPECT_EQ(files.opens, 0);
    {
        RecordNamesRefresh unused;
        StartReadingAccountAndContactNames(business.Options());
    }
    EXPECT_EQ(files.opens, accounts);
}

TEST_F(RecordNameCacheTest, ASaveAfterTheReadAheadBeganIsSeenByTheRefresh) {
    RecordNamesRefresh refresh;
    StartReadingAccountAndContactNames(business.Options());
    {
        LRecord acme;
        ASSERT_TRUE(acme.Open(L"2", business.Table(L"Accounts").c_str()));
        acme.SetString(kAccountName, L"Acme Saved");
        ASSERT_TRUE(acme.Flush());
    }
    EXPECT_EQ(Acme(), L"Acme Saved");
}

// The web server's connection threads look names up and end by the thousand: what a refresh
// kept is freed with its scope, so nothing is left for the thread's end to free from storage
// the runtime has already released (a fault there was swallowed by the system and left a
// runtime lock held, which hung the process at its exit).
TEST(RecordNameCacheThreads, ThreadsThatLookedNamesUpEndWithoutAFault) {
    EXPECT_EQ(RunEndingThreadsHelper(L"names"), 0);
}
