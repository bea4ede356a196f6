#include "quarn/files/DataRoot.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/LFileFinder.h"
#include "quarn/files/LFileSystem.h"
#include "quarn/files/SpecialFolders.h"

#include "support/FaultyFileSystem.h"
#include "support/TestFolder.h"
#include "support/UnixTool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(FolderTree, CreatesEveryMissingLevelAndDeletesItWithItsFiles) {
    TestFolder folder;
    std::wstring deep = folder.Join(L"a\\b\\c");
    ASSERT_TRUE(CreateFolderTree(deep.c_str()));
    EXPECT_TRUE(IsDirectory(deep.c_str()));
    WriteFileBytes(deep + L"\\one.txt", "12345");
    WriteFileBytes(folder.Join(L"a\\two.txt"), "123");
    EXPECT_EQ(GetFolderSize(folder.Join(L"a").c_str()), 8u);
    EXPECT_TRUE(DeleteFolderTree(folder.Join(L"a").c_str()));
    EXPECT_FALSE(FileExists(folder.Join(L"a").c_str()));
    EXPECT_FALSE(DeleteFolderTree(L""));
}

TEST(FolderTree, ForceDeleteRemovesReadOnlyFiles) {
    TestFolder folder;
    std::wstring sub = folder.Join(L"ro");
    CreateFolderTree(sub.c_str());
    WriteFileBytes(sub + L"\\locked.txt", "x");
    SetFileAttributesW((sub + L"\\locked.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(DeleteFolderTree(sub.c_str()));
    EXPECT_TRUE(ForceDeleteFolderTree(sub.c_str()));
    EXPECT_FALSE(FileExists(sub.c_str()));
}

TEST(FolderTree, RemoveWithRetryWaitsForAHeldFileThenGivesUp) {
    TestFolder folder;
    std::wstring sub = folder.Join(L"busy");
    CreateFolderTree(sub.c_str());
    WriteFileBytes(sub + L"\\held.txt", "x");
    WriteFileBytes(sub + L"\\free.txt", "x");
    {
        FaultyFileSystem files;
        files.Hold(sub + L"\\held.txt");
        EXPECT_FALSE(RemoveFolderTreeRetry(sub.c_str(), 1000));
        EXPECT_FALSE(files.sleeps.empty());
        EXPECT_EQ(files.sleeps.front(), 8u);
    }
    EXPECT_TRUE(FileExists((sub + L"\\held.txt").c_str()));
    EXPECT_FALSE(FileExists((sub + L"\\free.txt").c_str()));
    EXPECT_TRUE(RemoveFolderTreeRetry(sub.c_str(), 1000));
    EXPECT_FALSE(FileExists(sub.c_str()));
}

// A note's folder may hold a directory link to another folder (the data root is writable by
// every user): deleting the note's folder removes the link, never what it points to.
TEST(FolderTree, DeletesADirectoryLinkWithoutEnteringIt) {
    TestFolder folder;
    std::wstring sibling = folder.Join(L"Notes\\2");
    ASSERT_TRUE(CreateFolderTree(sibling.c_str()));
    WriteFileBytes(sibling + L"\\kept.txt", "sibling's file");
    ASSERT_TRUE(CreateFolderTree(folder.Join(L"Notes\\1").c_str()));
    WriteFileBytes(folder.Join(L"Notes\\1\\own.txt"), "own");
    ASSERT_EQ(RunUnixShell("ln -s " + ShellQuote(UnixPath(sibling)) + " " +
                           ShellQuote(UnixPath(folder.Join(L"Notes\\1\\link")))),
              0);
    ASSERT_EQ(RunUnixShell("ln -s " + ShellQuote(UnixPath(sibling)) + " " +
                           ShellQuote(UnixPath(folder.Join(L"Notes\\3")))),
              0);
    ASSERT_TRUE(FileExists(folder.Join(L"Notes\\1\\link\\kept.txt").c_str()));

    struct Case {
        const wchar_t* target;
        bool (*remove)(const wchar_t*);
    };
    const Case cases[] = {
        {L"Notes\\1", ForceDeleteFolderTree},
        {L"Notes\\3", DeleteFolderTree},
    };
    for (const Case& c : cases) {
        // Wine 8 cannot remove a link to a folder (it sees through it), Windows can: either
        // way the answer says whether the folder is gone, and the sibling is untouched.
        bool removed = c.remove(folder.Join(c.target).c_str());
        EXPECT_EQ(removed, !FileExists(folder.Join(c.target).c_str())) << c.target;
        EXPECT_EQ(ReadFileBytes(sibling + L"\\kept.txt"), "sibling's file") << c.target;
    }
    EXPECT_FALSE(FileExists(folder.Join(L"Notes\\1\\own.txt").c_str()));
    RunUnixShell("rm -f " + ShellQuote(UnixPath(folder.Join(L"Notes\\1\\link"))) + " " +
                 ShellQuote(UnixPath(folder.Join(L"Notes\\3"))));
}

TEST(FolderTree, DeleteFolderFilesLeavesSubFoldersAlone) {
    TestFolder folder;
    std::wstring sub = folder.Join(L"flat");
    CreateFolderTree((sub + L"\\inner").c_str());
    WriteFileBytes(sub + L"\\a.txt", "x");
    EXPECT_FALSE(DeleteFolderFiles(sub.c_str())); // the sub-folder keeps it
    EXPECT_FALSE(FileExists((sub + L"\\a.txt").c_str()));
    EXPECT_TRUE(IsDirectory((sub + L"\\inner").c_str()));
}

TEST(FileFinder, ListsMatchingEntriesAndClosesAfterTheLast) {
    TestFolder folder;
    WriteFileBytes(folder.Join(L"1.dat"), "a");
    WriteFileBytes(folder.Join(L"2.dat"), "bb");
    WriteFileBytes(folder.Join(L"note.txt"), "c");
    LFileFinder finder;
    std::set<std::wstring> names;
    for (bool more = finder.First(folder.Path(), L"*.dat"); more; more = finder.Next())
        names.insert(finder.Name());
    EXPECT_FALSE(finder.IsOpen());
    EXPECT_EQ(names, (std::set<std::wstring>{L"1.dat", L"2.dat"}));
    EXPECT_FALSE(finder.First(folder.Path(), L"*.none"));
}

TEST(FileState, LockedAndWritableProbes) {
    TestFolder folder;
    std::wstring path = folder.Join(L"x.txt");
    WriteFileBytes(path, "x");
    EXPECT_FALSE(IsFileLocked(path.c_str()));
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_TRUE(IsFileLocked(path.c_str()));
    CloseHandle(held);
    EXPECT_TRUE(IsFolderWritable(folder.Path()));
    EXPECT_FALSE(IsFolderWritable(folder.Join(L"missing").c_str()));
    // The probe file is gone again.
    LFileFinder finder;
    int entries = 0;
    for (bool more = finder.First(folder.Path(), L"*"); more; more = finder.Next())
        entries += finder.IsDotEntry() ? 0 : 1;
    EXPECT_EQ(entries, 1);
}

TEST(UniqueFileNames, NeverTheNameOfAnExistingFile) {
    TestFolder folder;
    std::set<std::wstring> names;
    for (int i = 0; i < 20; ++i) {
        wchar_t path[260];
        MakeUniqueFileName(folder.Path(), path);
        EXPECT_FALSE(FileExists(path));
        EXPECT_EQ(std::wstring(path).substr(std::wstring(path).size() - 4), L".tmp");
        EXPECT_TRUE(names.insert(path).second);
        WriteFileBytes(path, "taken");
    }
    // Names taken by someone else are skipped as well.
    wchar_t next[260];
    MakeUniqueFileName(folder.Path(), next);
    std::wstring name = next;
    size_t dash = name.find_last_of(L'-');
    int n = _wtoi(name.c_str() + dash + 1);
    std::wstring taken = name.substr(0, dash + 1) + std::to_wstring(n + 1) + L".tmp";
    WriteFileBytes(taken, "someone else");
    wchar_t after[260];
    MakeUniqueFileName(folder.Path(), after);
    EXPECT_NE(std::wstring(after), taken);
    EXPECT_FALSE(FileExists(after));
}

TEST(SpecialFolders, UserDataFolderAndTempPathsExist) {
    wchar_t path[260];
    ASSERT_TRUE(GetUserDataFolder(path));
    EXPECT_TRUE(IsDirectory(path));
    EXPECT_NE(std::wstring(path).find(L"\\Vantor Software\\Corvane"), std::wstring::npos);
    ASSERT_TRUE(GetCommonProgramsFolder(path));
    EXPECT_NE(path[0], 0);
    ASSERT_TRUE(GetUserProgramsFolder(path));
    EXPECT_NE(path[0], 0);
    MakeTempFilePath(path);
    EXPECT_FALSE(FileExists(path));
}

TEST(DataRoot, IsTheAllUsersFolderOfTheProductAndMakesItsSubFolders) {
    wchar_t root[260];
    ASSERT_TRUE(GetDataRootFolder(root));
    std::wstring text = root;
    EXPECT_NE(text.find(L"ProgramData\\Vantor Software\\Corvane"), std::wstring::npos) << text;
    EXPECT_TRUE(IsDirectory(root));
    EXPECT_STREQ(DataRootFolder(), root);

    TestFolder folder;
    SetDataRootFolder(folder.Path());
    wchar_t logs[260];
    GetDataSubFolder(logs, L"Logs");
    EXPECT_EQ(std::wstring(logs), folder.Join(L"Logs"));
    EXPECT_TRUE(IsDirectory(logs));
    SetDataRootFolder(nullptr);
    EXPECT_STREQ(DataRootFolder(), root);
}
