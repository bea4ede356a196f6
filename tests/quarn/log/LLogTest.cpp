#include "quarn/log/LLog.h"

#include "quarn/files/DataRoot.h"
#include "support/ChildProcess.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// A log writing into a private data root, with a listener and a mail queue attached.
class LogTest : public ::testing::Test, public LLogLineListener, public LLogErrorMailQueue {
protected:
    void SetUp() override {
        SetDataRootFolder(m_root.Path());
        SetLogLineListener(this);
        SetLogErrorMailQueue(this);
    }
    void TearDown() override {
        SetLogLineListener(nullptr);
        SetLogErrorMailQueue(nullptr);
        SetLogClock(nullptr);
    }

    void BroadcastLogLine(const wchar_t* timeText, const wchar_t* text, int severity) override {
        broadcast.push_back(std::wstring(timeText) + L"|" + text + L"|" +
                            std::to_wstring(severity));
    }
    void QueueErrorEmail(const wchar_t* text) override { mailed.push_back(text); }

    std::wstring FileFor(const SYSTEMTIME& local) {
        wchar_t path[260];
        GetLogFilePath(path, local);
        return path;
    }
    std::string TodaysLog() {
        SYSTEMTIME now;
        GetLocalTime(&now);
        return ReadFileBytes(FileFor(now));
    }

    TestFolder m_root;
    std::vector<std::wstring> broadcast;
    std::vector<std::wstring> mailed;
};

// A fixed clock for the tests that move time.
FILETIME g_fakeNow;
void FakeClock(FILETIME* utc) {
    *utc = g_fakeNow;
}
void SetFakeLocalTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    SYSTEMTIME local = {year, month, 0, day, hour, minute, second, 0};
    SYSTEMTIME utc;
    TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc);
    SystemTimeToFileTime(&utc, &g_fakeNow);
}

} // namespace

TEST_F(LogTest, TheDaysFileHoldsTimeAndTextLinesInUtf8WithoutBom) {
    WriteLogLine(L"Service started", kLogInformation);
    LogPrintf(L"Port %d for %s", 1122, L"Zo\u00eb \u20ac \U0001F600");
    std::string log = TodaysLog();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.substr(0, 3), "\xEF\xBB\xBF");
    std::regex lines(
        "\\d\\d:\\d\\d:\\d\\d Service started\r\n"
        "\\d\\d:\\d\\d:\\d\\d Port 1122 for Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x98\x80\r\n");
    EXPECT_TRUE(std::regex_match(log, lines)) << log;

    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t name[64];
    swprintf(name, 64, L"%04d-%02d-%02d Corvane Customer Database Log.txt", now.wYear, now.wMonth,
             now.wDay);
    EXPECT_EQ(FileFor(now), m_root.Join(L"Logs\\") + name);
}

TEST_F(LogTest, AnEmptyTextWritesNothing) {
    WriteLogLine(L"", kLogError);
    EXPECT_EQ(TodaysLog(), "<missing>");
    EXPECT_TRUE(broadcast.empty());
    EXPECT_TRUE(mailed.empty());
}

TEST_F(LogTest, ControlCharactersAreEscapedInTheFileButBroadcastAsTheyAre) {
    WriteLogLine(L"user x\r\n12:00:00 forged\tline\x1b", kLogInformation);
    std::string log = TodaysLog();
    std::regex line("\\d\\d:\\d\\d:\\d\\d user x\\\\r\\\\n12:00:00 forged\\\\tline\\\\x1B\r\n");
    EXPECT_TRUE(std::regex_match(log, line)) << log;
    ASSERT_EQ(broadcast.size(), 1u);
    EXPECT_NE(broadcast[0].find(L"x\r\n12:00:00 forged\tline\x1b|0"), std::wstring::npos);
}

TEST_F(LogTest, ErrorLinesAreQueuedForMailAndEveryLineIsBroadcast) {
    SetFakeLocalTime(2025, 6, 1, 9, 5, 7);
    SetLogClock(FakeClock);
    LogPrintf(L"information %d", 1);
    LogErrorPrintf(L"error %s", L"two");
    LogConcat(L"joined ", L"text");
    ASSERT_EQ(broadcast.size(), 3u);
    EXPECT_EQ(broadcast[0], L"09:05:07|information 1|0");
    EXPECT_EQ(broadcast[1], L"09:05:07|error two|1");
    EXPECT_EQ(broadcast[2], L"09:05:07|joined text|0");
    ASSERT_EQ(mailed.size(), 1u);
    EXPECT_EQ(mailed[0], L"error two");
}

TEST_F(LogTest, ALineAfterMidnightGoesToTheNextDaysFile) {
    SetLogClock(FakeClock);
    SetFakeLocalTime(2025, 12, 31, 23, 59, 59);
    WriteLogLine(L"last of the year", kLogInformation);
    WriteLogLine(L"same second", kLogInformation);
    SetFakeLocalTime(2026, 1, 1, 0, 0, 0);
    WriteLogLine(L"first of the next", kLogInformation);

    SYSTEMTIME dec31 = {2025, 12, 0, 31, 0, 0, 0, 0};
    SYSTEMTIME jan1 = {2026, 1, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(ReadFileBytes(FileFor(dec31)),
              "23:59:59 last of the year\r\n23:59:59 same second\r\n");
    EXPECT_EQ(ReadFileBytes(FileFor(jan1)), "00:00:00 first of the next\r\n");
}

TEST_F(LogTest, FormattedLinesStopAt511Characters) {
    std::wstring huge(2000, L'y');
    LogPrintf(L"%s", huge.c_str());
    std::string log = TodaysLog();
    ASSERT_GE(log.size(), 11u);
    EXPECT_EQ(log.size(), 9 + 511 + 2u);
}

TEST_F(LogTest, LinesWrittenByTwoProcessesAtOnceAreAllThere) {
    constexpr int kLines = 400;
    ChildProcess a, b;
    std::wstring args = L"\"" + std::wstring(m_root.Path()) + L"\" " + std::to_wstring(kLines);
    ASSERT_TRUE(a.Start(L"log_writer", args + L" A"));
    ASSERT_TRUE(b.Start(L"log_writer", args + L" B"));
    // This process writes too, while the two others do.
    for (int i = 0; i < 100; ++i)
        LogPrintf(L"line C %d", i);
    ASSERT_EQ(a.Wait(60000), 0);
    ASSERT_EQ(b.Wait(60000), 0);

    std::string log = TodaysLog();
    std::set<std::string> seen;
    std::regex line("\\d\\d:\\d\\d:\\d\\d (line [ABC] \\d+)");
    size_t start = 0, count = 0;
    while (start < log.size()) {
        size_t end = log.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "a line was cut";
        std::smatch m;
        std::string one = log.substr(start, end - start);
        ASSERT_TRUE(std::regex_match(one, m, line)) << one << " of " << log.size();
        seen.insert(m[1]);
        ++count;
        start = end + 2;
    }
    EXPECT_EQ(count, 2u * kLines + 100);
    EXPECT_EQ(seen.size(), 2u * kLines + 100);
}
