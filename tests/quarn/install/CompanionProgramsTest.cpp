#include "ComponentSites.h"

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
