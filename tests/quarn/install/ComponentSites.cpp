#include "ComponentSites.h"

#include "support/AsciiText.h"
#include "support/ChildProcess.h"

#include "quarn/install/ComponentDownload.h"
#include "quarn/install/InstallParts.h"
#include "quarn/install/SignedSetupStarter.h"
#include "quarn/settings/Settings.h"

#include <windows.h>

#include <cwchar>

namespace {

bool Online() {
    return true;
}

} // namespace

void ComponentSites::SetUp() {
    ASSERT_TRUE(m_registry.IsActive());
    m_notifyText = Widen(m_notifyHost.HostText());
    m_mainText = Widen(m_mainHost.HostText());
    m_hosts = {m_mainText.c_str(), m_notifyText.c_str(), L"example.com"};
    SetMakerWebHosts(&m_hosts);
    SetComponentConnectivityTest(Online);
    GetInstallParts().trustedSetup = &GetSignedSetupStarter();
    std::wstring publisher = Widen(kPublisher);
    WriteMachineSetting(L"Components", L"Publisher", publisher.c_str());
    // What the helper standing in for the installer is to do.
    SetEnvironmentVariableW(L"CORVANE_TEST_SANDBOX", m_registry.BasePath().c_str());
    SetEnvironmentVariableW(L"CORVANE_TEST_COMPONENT", L"openssl");
    SetEnvironmentVariableW(L"CORVANE_TEST_COMPONENT_FOLDER", HelperFolder().c_str());
    SetEnvironmentVariableW(L"CORVANE_TEST_SETUP_LOG", m_folder.File(L"setup.log").c_str());
}

void ComponentSites::TearDown() {
    static LTrustedSetupPart none;
    GetInstallParts().trustedSetup = &none;
    SetComponentConnectivityTest(nullptr);
    SetElevatedCopyStarter(nullptr);
    SetMakerWebHosts(nullptr);
}

std::wstring ComponentSites::Setup(SetupKind kind) {
    std::wstring helper = HelperFolder() + L"\\component_setup.exe";
    std::wstring signedFile = m_folder.File(L"signed.exe");
    if (!m_signerMade) {
        m_signerMade = m_signer.Make(m_folder.Path(), kPublisher);
        EXPECT_TRUE(m_signerMade) << "openssl could not make the test certificate";
        EXPECT_TRUE(m_signer.Sign(helper, signedFile)) << "osslsigncode failed";
    }
    switch (kind) {
    case SetupKind::kSigned:
        return signedFile;
    case SetupKind::kUnsigned:
        return helper;
    case SetupKind::kTampered: {
        std::wstring tampered = m_folder.File(L"tampered.exe");
        EXPECT_TRUE(WriteTamperedCopy(signedFile, tampered));
        return tampered;
    }
    case SetupKind::kOtherPublisher: {
        TestSigner other;
        std::wstring file = m_folder.File(L"other.exe");
        EXPECT_TRUE(other.Make(m_folder.Path(), "Someone Else"));
        EXPECT_TRUE(other.Sign(helper, file));
        return file;
    }
    }
    return helper;
}

void ComponentSites::Serve(HttpTestServer& host, const char* setupName, const std::wstring& file) {
    std::string bytes = ReadWholeFile(file);
    ASSERT_FALSE(bytes.empty());
    host.SetResponse(std::string("/components/") + setupName + ".exe",
                     "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(bytes.size()) +
                         "\r\n\r\n" + bytes);
}

std::string ComponentSites::SetupLog() const {
    return ReadWholeFile(m_folder.File(L"setup.log"));
}

void ComponentSites::ClearRecordAndLog() {
    DeleteFileW(m_folder.File(L"setup.log").c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vantor Software\\Components");
}

bool ComponentSites::RecordExists(const wchar_t* component) {
    std::wstring path;
    return m_registry.GetRaw(HKEY_CURRENT_USER,
                             (std::wstring(L"Software\\Vantor Software\\Components\\") + component)
                                 .c_str(),
                             L"Path", path) &&
           !path.empty();
}

int ComponentSites::LeftDownloadFolders() const {
    wchar_t temp[MAX_PATH], pattern[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    swprintf(pattern, MAX_PATH, L"%lsCorvane-%u-*", temp, unsigned(GetCurrentThreadId()));
    return CountMatches(pattern);
}
