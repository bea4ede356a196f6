#include "quarn/base/LString.h"
#include "quarn/files/FolderTree.h"
#include "quarn/store/LRecord.h"
#include "quarn/store/LRecordIterator.h"

#include "support/FaultyFileSystem.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

void PutRecord(const TestFolder& folder, const wchar_t* id, const std::string& bytes) {
    wchar_t path[260];
    WriteFileBytes(LRecord::MakeFilePath(path, folder.Path(), id), bytes);
}

std::map<std::wstring, std::wstring> ListNames(const wchar_t* folder) {
    std::map<std::wstring, std::wstring> names;
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        wchar_t name[260];
        names[it.current.Id()] = it.current.GetString(name, L"Name", L"?");
    }
    return names;
}

} // namespace

TEST(RecordIterator, AFolderWithoutRecordFilesEndsAtOnce) {
    TestFolder folder;
    WriteFileBytes(folder.Join(L"readme.txt"), "Name=not a record");
    LRecordIterator it(folder.Path());
    EXPECT_FALSE(it.current.IsBound());
    LRecordIterator missing(folder.Join(L"NoSuchTable").c_str());
    EXPECT_FALSE(missing.current.IsBound());
}

TEST(RecordIterator, VisitsEveryRecordWithItsDecodedId) {
    TestFolder folder;
    PutRecord(folder, L"1", "Name=one");
    PutRecord(folder, L"2", "Name=two");
    PutRecord(folder, L"Company", "Name=Acme");
    PutRecord(folder, L"with space", "Name=spaced");
    CreateFolderTree(folder.Join(L"folder.dat").c_str());
    EXPECT_EQ(
        ListNames(folder.Path()),
        (std::map<std::wstring, std::wstring>{
            {L"1", L"one"}, {L"2", L"two"}, {L"Company", L"Acme"}, {L"with space", L"spaced"}}));
}

TEST(RecordIterator, ARecordChangedDuringIterationIsSavedBeforeTheNextIsLoaded) {
    TestFolder folder;
    PutRecord(folder, L"1", "Name=one");
    PutRecord(folder, L"2", "Name=two");
    int visited = 0;
    for (LRecordIterator it(folder.Path()); it.current.IsBound(); it.Next()) {
        it.current.SetString(L"Seen", L"1");
        ++visited;
    }
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(ReadFileBytes(folder.Join(L"1.dat")), "Name=one&Seen=1");
    EXPECT_EQ(ReadFileBytes(folder.Join(L"2.dat")), "Name=two&Seen=1");
}

TEST(RecordIterator, AnEmptyFileIsNoRecord) {
    TestFolder folder;
    PutRecord(folder, L"1", "Name=one");
    // Its creator ended between the exclusive create and the first write.
    PutRecord(folder, L"2", "");
    EXPECT_EQ(ListNames(folder.Path()), (std::map<std::wstring, std::wstring>{{L"1", L"one"}}));
}

// A record changed during the walk whose save fails ends the walk: its changes stay with it
// and nothing reaches the next record.
TEST(RecordIterator, AFailedSaveEndsTheWalkAndTheChangeStaysWithItsRecord) {
    TestFolder folder;
    PutRecord(folder, L"1", "Name=one");
    PutRecord(folder, L"2", "Name=two");
    FaultyFileSystem files;
    LRecordIterator it(folder.Path());
    ASSERT_TRUE(it.current.IsBound());
    std::wstring changed = it.current.Id();
    it.current.SetString(L"Name", L"changed");
    files.Hold(folder.Join((changed + L".dat").c_str()));
    EXPECT_FALSE(it.Next());
    EXPECT_TRUE(it.Failed());
    EXPECT_FALSE(it.current.IsBound());
    EXPECT_EQ(it.current.Id(), changed);
    EXPECT_TRUE(it.current.IsDirty());
    wchar_t name[260];
    EXPECT_STREQ(it.current.GetString(name, L"Name", L""), L"changed");
    EXPECT_EQ(ReadFileBytes(folder.Join(L"1.dat")), "Name=one");
    EXPECT_EQ(ReadFileBytes(folder.Join(L"2.dat")), "Name=two");
}

TEST(RecordIterator, AFileThatCannotBeReadIsSkipped) {
    TestFolder folder;
    PutRecord(folder, L"1", "Name=one");
    PutRecord(folder, L"2", "Name=two");
    PutRecord(folder, L"3", "Name=three");
    FaultyFileSystem files;
    files.FailOpens(folder.Join(L"2.dat"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ListNames(folder.Path()),
              (std::map<std::wstring, std::wstring>{{L"1", L"one"}, {L"3", L"three"}}));
}

TEST(RecordIterator, DeleteCurrentRemovesTheFileAndMovesOn) {
    TestFolder folder;
    PutRecord(folder, L"1", "Name=one");
    PutRecord(folder, L"2", "Name=two");
    int seen = 0;
    LRecordIterator it(folder.Path());
    while (it.current.IsBound()) {
        ++seen;
        it.current.SetString(L"Changed", L"1"); // dropped with the record
        ASSERT_TRUE(it.DeleteCurrent(folder.Path()));
    }
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(ListNames(folder.Path()).empty());
    EXPECT_FALSE(LRecord::Exists(folder.Path(), L"1"));
}
