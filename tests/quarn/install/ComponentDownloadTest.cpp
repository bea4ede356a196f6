#include "ComponentSites.h"

#include "support/ChildProcess.h"
#include "support/MutexHolder.h"
#include "support/net/RecordingJob.h"

#include "quarn/base/LString.h"
#include "quarn/install/ComponentDownload.h"
#include "quarn/install/ComponentRecords.h"
#include "quarn/install/OpenSslComponent.h"
#include "quarn/settings/Settings.h"

#include <thread>

namespace {

constexpr char kOpenSslPath[] = "GET /components/openssl.exe";

bool Offline() {
    return false;
}

int RequestsFor(HttpTestServer& host, const char* requestStart) {
    int n = 0;
    for (const std::string& line : host.RequestLines())
        n += line.rfind(requestStart, 0) == 0;
    return n;
}

struct SignerCase {
    const char* what;
    SetupKind kind;
    // Thumbprints setting: "" none, "own" the test certificate's, anything else as written.
    const char* thumbprints;
    int result;
    bool runs;
};

} // namespace

TEST_F(ComponentSites, OnlyASetupSignedByThePublisherRuns) {
    const SignerCase cases[] = {
        {"signed by the publisher", SetupKind::kSigned, "", 0, true},
        {"unsigned", SetupKind::kUnsigned, "", 2, false},
        {"changed after signing", SetupKind::kTampered, "", 2, false},
        {"signed by someone else", SetupKind::kOtherPublisher, "", 2, false},
        {"thumbprint not listed", SetupKind::kSigned, "00112233445566778899AABBCCDDEEFF00112233",
         2, false},
        {"thumbprint listed", SetupKind::kSigned, "own", 0, true},
    };
    for (const SignerCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearRecordAndLog();
        std::wstring setup = Setup(c.kind);
        Serve(m_notifyHost, "openssl", setup);
        std::wstring list = std::string(c.thumbprints) == "own"
                                ? L"1234, " + m_signer.Thumbprint()
                                : std::wstring(c.thumbprints, c.thumbprints + strlen(c.thumbprints));
        WriteMachineSetting(L"Components", L"Thumbprints", list.c_str());
        RecordingJob job;
        EXPECT_EQ(DownloadAndRunComponent(nullptr, job, L"openssl", false, L"co"), c.result);
        EXPECT_EQ(RecordExists(L"openssl"), c.runs);
        EXPECT_EQ(SetupLog(), c.runs ? "-LQUIET -instby coCorvane LQUIET=1\n" : "");
        // The download and its folder are gone either way; LQUIET does not stay behind.
        EXPECT_EQ(LeftDownloadFolders(), 0);
        EXPECT_EQ(GetEnvironmentVariableW(L"LQUIET", nullptr, 0), 0u);
    }
}

TEST_F(ComponentSites, TheMainHostServesWhenTheNotificationHostHasNoSetup) {
    Serve(m_mainHost, "openssl", Setup(SetupKind::kSigned));
    RecordingJob job;
    EXPECT_EQ(DownloadAndRunComponent(L"TLS library", job, L"openssl", false, L"co"), 0);
    EXPECT_EQ(RequestsFor(m_notifyHost, kOpenSslPath), 1);
    EXPECT_EQ(RequestsFor(m_mainHost, kOpenSslPath), 1);
    EXPECT_TRUE(RecordExists(L"openssl"));
    EXPECT_EQ(job.statuses.front(), L"0:Download install-on-demand");
    EXPECT_EQ(job.statuses[1], L"1:TLS library (openssl)");
    EXPECT_EQ(job.statuses.back(), L"0:Completed");
}

TEST_F(ComponentSites, NothingIsRequestedWithoutConnectivityOrForANameThatIsNotPlain) {
    Serve(m_notifyHost, "openssl", Setup(SetupKind::kSigned));
    SetComponentConnectivityTest(Offline);
    RecordingJob job;
    EXPECT_EQ(DownloadAndRunComponent(nullptr, job, L"openssl", false, L"co"), 2);
    SetComponentConnectivityTest(nullptr);
    const wchar_t* names[] = {L"", L"../openssl", L"open ssl", L"a/b", L"x%41"};
    for (const wchar_t* name : names)
        EXPECT_EQ(DownloadAndRunComponent(nullptr, job, name, false, L"co"), 2) << name;
    EXPECT_TRUE(m_notifyHost.RequestLines().empty());
    EXPECT_TRUE(m_mainHost.RequestLines().empty());
    EXPECT_EQ(SetupLog(), "");
}

TEST_F(ComponentSites, ASecondInstallWaitsForTheFirstAndDownloadsNothing) {
    Serve(m_notifyHost, "openssl", Setup(SetupKind::kSigned));
    MutexHolder first(L"openssl");
    ASSERT_TRUE(first.StartAndLock());
    bool found = false;
    wchar_t folder[MAX_PATH] = {};
    std::thread second([&] {
        RecordingJob job;
        found = EnsureOpenSslComponent(job, folder, MAX_PATH);
    });
    Sleep(300);
    // The first install puts the component in place, then lets go of the mutex.
    m_registry.PutRaw(HKEY_CURRENT_USER, L"Software\\Vantor Software\\Components\\openssl",
                      L"Path", m_folder.Path());
    first.Stop();
    second.join();
    EXPECT_TRUE(found);
    EXPECT_EQ(std::wstring(folder), m_folder.Path());
    EXPECT_TRUE(m_notifyHost.RequestLines().empty());
}

TEST_F(ComponentSites, AFailedInstallOffersTheComponentPage) {
    RecordingJob job;
    wchar_t folder[MAX_PATH];
    EXPECT_FALSE(EnsureOpenSslComponent(job, folder, MAX_PATH));
    EXPECT_EQ(RequestsFor(m_notifyHost, kOpenSslPath), 1);
    EXPECT_EQ(RequestsFor(m_mainHost, kOpenSslPath), 1);
    std::wstring page = L"http://" + std::wstring(GetMakerWebHosts().mainHost) +
                        L"/components/openssl.exe";
    ASSERT_EQ(m_opened.opened.size(), 1u);
    EXPECT_EQ(m_opened.opened[0], page);
    EXPECT_EQ(job.LastError(),
              L"An install-on-demand component could not be installed automatically. Please run "
              L"it from the URL below then try again.\r\n   " +
                  page);
}

TEST_F(ComponentSites, AnElevatedCopyThatEndsWithoutTheEventFailsTheInstall) {
    Serve(m_notifyHost, "openssl", Setup(SetupKind::kSigned));
    // The copy ends at once without starting the installer (as when the signer check in the
    // elevated copy refuses it); the waiting job must not wait for the user's Cancel.
    SetElevatedCopyStarter([](const wchar_t*) -> HANDLE {
        std::wstring line = L"\"" + HelperFolder() + L"\\component_setup.exe\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info = {};
        SetEnvironmentVariableW(L"CORVANE_TEST_COMPONENT", nullptr);
        if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &info))
            return nullptr;
        CloseHandle(info.hThread);
        return info.hProcess;
    });
    RecordingJob job;
    EXPECT_EQ(DownloadAndRunComponent(nullptr, job, L"openssl", true, L"co"), 2);
    // A refused elevation prompt: the copy never starts.
    SetElevatedCopyStarter([](const wchar_t*) -> HANDLE { return nullptr; });
    EXPECT_EQ(DownloadAndRunComponent(nullptr, job, L"openssl", true, L"co"), 2);
    EXPECT_FALSE(RecordExists(L"openssl"));
}

TEST_F(ComponentSites, TheElevatedCopyRunsTheInstallerAndSignalsItsParent) {
    std::wstring setup = Setup(SetupKind::kSigned);
    DWORD parent = GetCurrentProcessId() + 100000;
    wchar_t name[64];
    FormatSharedEventName(name, 64, parent);
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name);
    ASSERT_NE(event, nullptr);
    LPlainJobContext job;
    EXPECT_EQ(RunComponentInstaller(job, setup.c_str(), parent, L"co"), 0);
    EXPECT_TRUE(IsEventSignalled(event));
    EXPECT_TRUE(RecordExists(L"openssl"));
    // A refused setup leaves the event alone, so the parent sees the copy end without it.
    ResetEvent(event);
    EXPECT_EQ(RunComponentInstaller(job, Setup(SetupKind::kTampered).c_str(), parent, L"co"), 2);
    EXPECT_FALSE(IsEventSignalled(event));
    CloseHandle(event);
}

TEST(ComponentDownloadFolder, TheFirstFreeCounterIsTaken) {
    LString first, second;
    ASSERT_TRUE(MakeComponentDownloadFolder(first));
    ASSERT_TRUE(MakeComponentDownloadFolder(second));
    wchar_t expected[MAX_PATH];
    swprintf(expected, MAX_PATH, L"Corvane-%u-", unsigned(GetCurrentThreadId()));
    EXPECT_NE(wcsstr(first.Text(), expected), nullptr) << first.Text();
    EXPECT_STRNE(first.Text(), second.Text());
    // A counter whose folder exists is skipped; a freed one is taken again.
    RemoveDirectoryW(first.Text());
    LString third;
    ASSERT_TRUE(MakeComponentDownloadFolder(third));
    EXPECT_STREQ(third.Text(), first.Text());
    RemoveDirectoryW(second.Text());
    RemoveDirectoryW(third.Text());
}

TEST(InstallSourceCodes, EachSourceHasItsCode) {
    const struct {
        int source;
        const wchar_t* code;
    } cases[] = {{0, L"rp"}, {1, L"su"}, {2, L"co"}, {3, L"ie"}, {4, L"re"},
                 {5, L"fi"}, {6, L"dl"}, {7, L"ad"}, {8, L"pn"}, {-1, L"dl"}};
    for (const auto& c : cases)
        EXPECT_STREQ(InstallSourceCode(c.source), c.code) << c.source;
}
