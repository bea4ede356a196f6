#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LFileSystem.h"

#include "support/ChildProcess.h"
#include "support/FaultyFileSystem.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <vector>

TEST(SharingViolationRetry, TheRecordBudgetWaitsDoublingFrom79MsAndGivesUp) {
    TestFolder folder;
    std::wstring path = folder.Join(L"held.dat");
    WriteFileBytes(path, "x");
    FaultyFileSystem files;
    files.Hold(path);
    HANDLE file = CreateFileRetry(path.c_str(), GENERIC_READ, 0, OPEN_EXISTING, kRecordBudgetMs);
    EXPECT_EQ(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(files.sleeps, (std::vector<DWORD>{79, 158, 316, 632, 1264, 2528}));
}

TEST(SharingViolationRetry, AMoveWaitsFrom24MsWithinThreeSeconds) {
    TestFolder folder;
    std::wstring from = folder.Join(L"a.dat");
    WriteFileBytes(from, "x");
    FaultyFileSystem files;
    files.Hold(from);
    EXPECT_FALSE(MoveFileRetry(from.c_str(), folder.Join(L"b.dat").c_str()));
    EXPECT_EQ(files.sleeps, (std::vector<DWORD>{24, 48, 96, 192, 384, 768}));
    files.Release(from);
    EXPECT_TRUE(MoveFileRetry(from.c_str(), folder.Join(L"b.dat").c_str()));
    EXPECT_EQ(ReadFileBytes(folder.Join(L"b.dat")), "x");
}

TEST(SharingViolationRetry, OtherErrorsFailAtOnceWithoutWaiting) {
    TestFolder folder;
    FaultyFileSystem files;
    std::wstring path = folder.Join(L"denied.dat");
    files.FailOpens(path, ERROR_ACCESS_DENIED);
    EXPECT_EQ(OpenFileForReading(path.c_str(), kRecordBudgetMs), INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenFileForReading(folder.Join(L"missing.dat").c_str(), kRecordBudgetMs),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(DeleteFileRetry(kRecordBudgetMs, folder.Join(L"missing.dat").c_str()));
    EXPECT_TRUE(files.sleeps.empty());
}

TEST(SharingViolationRetry, AFileHeldTwoSecondsByAnotherProcessOpensWithinTheBudget) {
    TestFolder folder;
    std::wstring path = folder.Join(L"held.dat");
    WriteFileBytes(path, "abc");
    ChildProcess holder;
    ASSERT_TRUE(holder.Start(L"hold_file", L"\"" + path + L"\" 2000"));
    ASSERT_TRUE(WaitUntilFileLocked(path));
    DWORD start = GetTickCount();
    LFileHandle file(OpenFileForReading(path.c_str(), kRecordBudgetMs));
    DWORD waited = GetTickCount() - start;
    EXPECT_TRUE(file.IsOpen());
    // 79 + 158 + 316 + 632 + 1264 ms of waits cover a hold of two seconds.
    EXPECT_GE(waited, 1500u);
    EXPECT_LT(waited, 4977u);
    EXPECT_EQ(holder.Wait(10000), 0);
}

TEST(SharingViolationRetry, AFileHeldSixSecondsByAnotherProcessIsNotOpened) {
    TestFolder folder;
    std::wstring path = folder.Join(L"held.dat");
    WriteFileBytes(path, "abc");
    ChildProcess holder;
    ASSERT_TRUE(holder.Start(L"hold_file", L"\"" + path + L"\" 6000"));
    ASSERT_TRUE(WaitUntilFileLocked(path));
    DWORD start = GetTickCount();
    HANDLE file = CreateFileRetry(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING,
                                  kRecordBudgetMs);
    DWORD waited = GetTickCount() - start;
    EXPECT_EQ(file, INVALID_HANDLE_VALUE);
    EXPECT_GE(waited, 4900u);
    EXPECT_EQ(holder.Wait(10000), 0);
}

TEST(AppendToFile, LinesAppendedByTwoProcessesAtOnceAreAllThere) {
    TestFolder folder;
    std::wstring path = folder.Join(L"shared.txt");
    const int count = 300;
    ChildProcess first;
    ChildProcess second;
    ASSERT_TRUE(first.Start(L"append_lines", L"\"" + path + L"\" one " + std::to_wstring(count)));
    ASSERT_TRUE(second.Start(L"append_lines", L"\"" + path + L"\" two " + std::to_wstring(count)));
    EXPECT_EQ(first.Wait(60000), 0);
    EXPECT_EQ(second.Wait(60000), 0);

    std::istringstream text(ReadFileBytes(path));
    std::set<std::string> lines;
    std::string line;
    int total = 0;
    while (std::getline(text, line)) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r') << "a line was cut or mixed: " << line;
        lines.insert(line);
        ++total;
    }
    EXPECT_EQ(total, 2 * count);
    for (int i = 1; i <= count; ++i) {
        EXPECT_TRUE(lines.count("one " + std::to_string(i) + "\r")) << i;
        EXPECT_TRUE(lines.count("two " + std::to_string(i) + "\r")) << i;
    }
}

TEST(AppendToFile, EachAppendLandsAtTheEndAndCreatesTheFile) {
    TestFolder folder;
    std::wstring path = folder.Join(L"log.txt");
    EXPECT_TRUE(AppendToFile(path.c_str(), "first\r\n", 7));
    EXPECT_TRUE(AppendToFile(path.c_str(), "second\r\n", 8));
    EXPECT_EQ(ReadFileBytes(path), "first\r\nsecond\r\n");
}
