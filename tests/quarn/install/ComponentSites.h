#pragma once
// The maker's two component hosts on loopback, a registry sandbox with the test publisher as
// the trusted signer, and installers made from the component_setup helper: signed by that
// publisher, unsigned, tampered with after signing, and signed by someone else.

#include "support/net/HttpTestServer.h" // winsock2.h before windows.h

#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/TestSigner.h"
#include "support/WindowTestSupport.h"

#include "quarn/net/MakerWebServices.h"

#include <gtest/gtest.h>

#include <string>

enum class SetupKind { kSigned, kUnsigned, kTampered, kOtherPublisher };

class ComponentSites : public ::testing::Test {
protected:
    static constexpr const char* kPublisher = "Vantor Test Publisher";

    void SetUp() override;
    void TearDown() override;

    // The installer file of that kind (made once per test).
    std::wstring Setup(SetupKind kind);
    // Serves the file as "/components/<setup>.exe" on one host.
    void Serve(HttpTestServer& host, const char* setupName, const std::wstring& file);
    // The lines the helper wrote, one per start.
    std::string SetupLog() const;
    void ClearRecordAndLog();
    bool RecordExists(const wchar_t* component);
    // Component download folders of this thread left in the temporary folder.
    int LeftDownloadFolders() const;

    RegistrySandbox m_registry;
    TempFolder m_folder;
    HttpTestServer m_notifyHost;
    HttpTestServer m_mainHost;
    LShellOpenRecorder m_opened;
    TestSigner m_signer;

private:
    std::wstring m_notifyText, m_mainText;
    MakerWebHosts m_hosts = {};
    bool m_signerMade = false;
};
