#include "ComponentSites.h"

#include "support/ChildProcess.h"
#include "support/TestFolder.h"
#include "support/WaitUntil.h"
#include "support/net/RecordingJob.h"

#include "quarn/install/CompanionPrograms.h"
#include "quarn/install/NotifiedProgram.h"

#include <shlobj.h>

#include <cwchar>

namespace {

// Lines of the helper's log.
size_t LineCount(const std::string& log) {
    size_t n = 0;
    for (char c : log)
        n += c == '\n';
    return n;
}

class CompanionSites : public ComponentSites {
protected:
    void SetUp() override {
        ComponentSites::SetUp();
        m_program = L"Companion" + std::to_wstring(GetCurrentProcessId());
        m_setup = "cmp" + std::to_string(GetCurrentProcessId());
        m_setupWide.assign(m_setup.begin(), m_setup.end());
        SetEnvironmentVariableW(L"CORVANE_TEST_PROGRAM", m_program.c_str());
        SetEnvironmentVariableW(L"CORVANE_TEST_COMPONENT", nullptr);
        m_companion.program = m_program.c_str();
        m_companion.setupName = m_setupWide.c_str();
        m_companion.displayName = L"Vantor Companion";
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"CORVANE_TEST_PROGRAM", nullptr);
        wchar_t appData[MAX_PATH];
        SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData);
        std::wstring folder =
            std::wstring(appData) + L"\\Vantor Software\\Program Files\\" + m_program;
        WaitUntil(5000, [&] {
            DeleteFileW((folder + L"\\" + m_program + L".exe").c_str());
            return RemoveDirectoryW(folder.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
        });
        ComponentSites::TearDown();
    }
    void ServeSetup() { Serve(m_notifyHost, m_setup.c_str(), Setup(SetupKind::kSigned)); }
    bool WaitForLines(size_t n) {
        return WaitUntil(10000, [&] { return LineCount(SetupLog()) >= n; });
    }

    std::wstring m_program;
    std::string m_setup;
    std::wstring m_setupWide;
    LCompanionProgram m_companion;
};

} // namespace

TEST(CompanionCommandLine, OnlyTheFirstPlaceholderTakesTheArguments) {
    const struct {
        const wchar_t* pattern;
        const wchar_t* arguments;
        const wchar_t* line;
    } cases[] = {
        {L"\"C:\\P\\x.exe\" %s", L"-show", L"\"C:\\P\\x.exe\" -show"},
        {L"\"C:\\P\\x.exe\" %s", L"", L"\"C:\\P\\x.exe\" "},
        {L"x.exe %s %s", L"-a", L"x.exe -a %s"},
        {L"x.exe 100%% %s", L"%s%n", L"x.exe 100% %s%n"},
        {L"x.exe %d %n", L"-a", L"x.exe %d %n"},
    };
    for (const auto& c : cases) {
        wchar_t line[128];
        ExpandCompanionCommandLine(c.pattern, c.arguments, line, 128);
        EXPECT_STREQ(line, c.line) << c.pattern;
    }
}

TEST(CompanionOpenCommand, QuotesTheProgramAndTheFile) {
    EXPECT_EQ(FormatOpenCommand(L"C:\\Program Files\\Vantor Software\\A\\A.exe", L"C:\\x y.pdf"),
              L"\"C:\\Program Files\\Vantor Software\\A\\A.exe\" \"C:\\x y.pdf\"");
    EXPECT_EQ(FormatOpenCommand(L"C:\\P F\\A.exe", L""), L"\"C:\\P F\\A.exe\"");
}

TEST(CompanionPolling, AsksUntilFoundOrPastTheBoundAndStopsWhenCancelled) {
    const struct {
        const char* name;
        int foundOnAsk; // 0: never
        bool cancelled;
        int result;
        int asks;
    } cases[] = {
        {"there at once", 1, false, 0, 1},
        {"there on the third ask", 3, false, 0, 3},
        {"never there: asked once more at the bound", 0, false, 2, 6},
        {"cancelled", 0, true, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingJob job;
        if (c.cancelled)
            job.Cancel();
        int asks = 0;
        EXPECT_EQ(PollUntilInstalled(job, 10, 50, [&] { return ++asks == c.foundOnAsk; }),
                  c.result);
        EXPECT_EQ(asks, c.asks);
    }
}

// The file-type finder opens files by their full path: a line far past 2,048 characters
// (ten arguments of 300) reaches the program whole.
TEST(CompanionStart, ALongCommandLineReachesTheProgramWhole) {
    TestFolder folder;
    std::wstring exe = folder.Join(L"recorder.exe");
    ASSERT_TRUE(
        CopyFileW((HelperFolder() + L"\\argument_recorder.exe").c_str(), exe.c_str(), FALSE));
    std::wstring line = FormatOpenCommand(exe, nullptr);
    std::string expected;
    for (char c = 'a'; c < 'a' + 10; ++c) {
        line += L" " + std::wstring(300, wchar_t(c));
        expected += std::string(300, c) + "\n";
    }
    HANDLE process = nullptr;
    ASSERT_TRUE(StartProgramCommandLine(line.c_str(), 0, SW_HIDE, &process));
    EXPECT_EQ(WaitForSingleObject(process, 20000), WAIT_OBJECT_0);
    CloseHandle(process);
    EXPECT_EQ(ReadFileBytes(folder.Join(L"arguments.txt")), expected);
}

TEST_F(CompanionSites, AMissingProgramIsInstalledThenStarted) {
    ServeSetup();
    RecordingJob job;
    EXPECT_EQ(StartOrInstallCompanion(job, m_companion), 0);
    ASSERT_TRUE(WaitForLines(2));
    // The installer, then the program itself without arguments.
    EXPECT_EQ(SetupLog(), "-LQUIET -instby coCorvane LQUIET=1\n LQUIET=\n");
    wchar_t exe[MAX_PATH];
    EXPECT_TRUE(FindCompanionProgram(m_program.c_str(), true, exe, MAX_PATH));

    // Installed now: started at once, nothing downloaded.
    size_t requests = m_notifyHost.RequestLines().size();
    EXPECT_EQ(StartOrInstallCompanion(job, m_companion), 0);
    ASSERT_TRUE(WaitForLines(3));
    EXPECT_EQ(m_notifyHost.RequestLines().size(), requests);
}

TEST_F(CompanionSites, InstallAndRunWaitsUntilTheProgramHasClosed) {
    ServeSetup();
    m_companion.arguments = L"-show";
    m_companion.settingsValue = L"Command";
    m_companion.waitUntilClosed = true;
    RecordingJob job;
    EXPECT_EQ(InstallAndRunCompanion(job, m_companion), 0);
    // No ready command line was stored: the exe found is started with the arguments, and the
    // job returns only after it ended.
    EXPECT_EQ(SetupLog(), "-LQUIET -instby coCorvane LQUIET=1\n-show LQUIET=\n");
    EXPECT_EQ(job.statuses.back(), L"1:Corvane will continue when Vantor Companion closes.");
}

TEST_F(CompanionSites, AFailedDownloadOffersTheProgramsPage) {
    RecordingJob job;
    EXPECT_EQ(InstallAndRunCompanion(job, m_companion), 2);
    ASSERT_EQ(m_opened.opened.size(), 1u);
    EXPECT_EQ(m_opened.opened[0], L"http://" + std::wstring(GetMakerWebHosts().mainHost) +
                                      L"/components/" + m_setupWide + L".exe");
    EXPECT_EQ(SetupLog(), "");
}

TEST_F(CompanionSites, ANotifiedProgramCountsOnceItsSettingsKeyShows) {
    ServeSetup();
    RecordingJob job;
    EXPECT_EQ(InstallNotifiedProgram(job, m_program.c_str(), m_setupWide.c_str(), true), 0);
    EXPECT_EQ(job.statuses.front(), L"0:Downloading Installer");
    EXPECT_NE(std::find(job.statuses.begin(), job.statuses.end(), L"0:Installing Application"),
              job.statuses.end());
    EXPECT_GE(job.progress.load(), 0.5);
    // A cancelled job starts nothing.
    RecordingJob cancelled;
    cancelled.Cancel();
    EXPECT_EQ(InstallNotifiedProgram(cancelled, L"NeverThere", m_setupWide.c_str(), true), 1);
}
