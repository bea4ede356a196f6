#include "quarn/crash/RunLockFile.h"

#include "support/ChildProcess.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

// Answers the questions from a script and records them.
class ScriptedPrompt : public LRunLockPrompt {
public:
    explicit ScriptedPrompt(std::vector<bool> answers) : m_answers(std::move(answers)) {}
    bool Ask(const wchar_t* title, const wchar_t* text, const wchar_t* first,
             const wchar_t* second) override {
        asked.push_back(std::wstring(title) + L"|" + first + L"|" + second);
        texts.push_back(text);
        bool answer = m_answers.empty() ? false : m_answers.front();
        if (!m_answers.empty())
            m_answers.erase(m_answers.begin());
        return answer;
    }
    void OpenBugReportPage(const wchar_t* query) override { opened.push_back(query); }
    void Pause(DWORD milliseconds) override { paused += milliseconds; }

    std::vector<std::wstring> asked, texts, opened;
    DWORD paused = 0;

private:
    std::vector<bool> m_answers;
};

void WriteStamp(const std::wstring& path, DWORD startTime, DWORD startTick) {
    DWORD stamp[2] = {startTime, startTick};
    WriteFileBytes(path, std::string(reinterpret_cast<const char*>(stamp), sizeof stamp));
}

} // namespace

TEST(RunLockFile, KilledHolderIsNoticedAndTheNextRunHoldsItsOwnFile) {
    TestFolder folder;
    std::wstring path = folder.Join(L"_corvane_rl_test");
    for (int round = 0; round < 2; ++round) {
        ChildProcess holder;
        ASSERT_TRUE(holder.Start(L"crash_helper", L"holdlock \"" + path + L"\""));
        ASSERT_TRUE(WaitUntilFileLocked(path));
        ASSERT_TRUE(holder.Kill());
        LRunLockFile file;
        file.SetPath(path.c_str());
        ScriptedPrompt prompt({false});
        EXPECT_TRUE(file.CheckAbnormalTermination(prompt));
        ASSERT_EQ(prompt.asked.size(), 1u);
        EXPECT_EQ(prompt.asked[0], L"Abnormal Termination Detected|It Crashed|Something Else");
        EXPECT_EQ(prompt.texts[0].rfind(L"Did Corvane hang or crash when last run?\r\n\r\n", 0), 0u);
        EXPECT_TRUE(file.IsHeld());
        EXPECT_EQ(ReadFileBytes(path), "<missing>"); // held without sharing
        file.DeleteRunLockFile();
        EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST(RunLockFile, LeftFilesAreJudgedByTheBootTheyCameFrom) {
    struct Case {
        const char* what;
        LONG secondsAgo;
        LONG tickOffset; // of the stored tick from the one expected on this boot
        bool asks;
    } cases[] = {
        {"same boot", 60, 0, true},
        {"same boot, clock half a second off", 60, 500, true},
        {"before a restart", 3600, 3600000, false},
        {"before a restart, tick behind", 3600, -5000, false},
    };
    TestFolder folder;
    for (const Case& c : cases) {
        std::wstring path = folder.Join(L"left");
        DWORD now = DWORD(time(nullptr));
        DWORD tick = GetTickCount();
        WriteStamp(path, now - DWORD(c.secondsAgo), tick - DWORD(c.secondsAgo) * 1000 + DWORD(c.tickOffset));
        LRunLockFile file;
        file.SetPath(path.c_str());
        ScriptedPrompt prompt({false});
        EXPECT_EQ(file.CheckAbnormalTermination(prompt), c.asks) << c.what;
        EXPECT_EQ(prompt.asked.size(), c.asks ? 1u : 0u) << c.what;
        EXPECT_TRUE(file.IsHeld()) << c.what;
    }
}

TEST(RunLockFile, ItCrashedOffersTheBugReportPage) {
    TestFolder folder;
    std::wstring path = folder.Join(L"left");
    WriteStamp(path, DWORD(time(nullptr)), GetTickCount());
    LRunLockFile file;
    file.SetPath(path.c_str());
    ScriptedPrompt prompt({true, true});
    file.CheckAbnormalTermination(prompt);
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[1], L"Abnormal Termination Detected|Report Bug|No");
    EXPECT_EQ(prompt.texts[1].rfind(L"Oops! Corvane had an abnormal termination.", 0), 0u);
    EXPECT_EQ(prompt.paused, 600u);
    ASSERT_EQ(prompt.opened.size(), 1u);
    EXPECT_EQ(prompt.opened[0].rfind(L"software=Corvane&version=3.01&xi=AbTermOrHang-Win", 0), 0u);
}

TEST(RunLockFile, FileOfARunningCopyIsLeftAlone) {
    TestFolder folder;
    std::wstring path = folder.Join(L"held");
    LRunLockFile running;
    running.SetPath(path.c_str());
    ScriptedPrompt first({});
    EXPECT_FALSE(running.CheckAbnormalTermination(first));
    ASSERT_TRUE(running.IsHeld());
    LRunLockFile second;
    second.SetPath(path.c_str());
    ScriptedPrompt prompt({true});
    EXPECT_FALSE(second.CheckAbnormalTermination(prompt));
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_FALSE(second.IsHeld());
    EXPECT_TRUE(running.IsHeld());
}
