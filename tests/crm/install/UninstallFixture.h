#pragma once
// An installed program made by hand in a private folder and sandboxed hives, with recording
// stand-ins for the installer's steps, the service, the run-at-logon system, the task
// scheduler and the companion parts. Every stand-in notes its calls in one list, in order.

#include "crm/install/UninstallSteps.h"
#include "crm/install/UninstallSystem.h"
#include "quarn/install/InstallParts.h"
#include "quarn/install/LAutorunSystem.h"
#include "quarn/install/LTaskScheduler.h"
#include "support/RecordingScheduler.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "support/net/HttpTestServer.h"
#include "quarn/net/MakerWebServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using CallList = std::vector<std::wstring>;

class RecordingSteps : public LUninstallSteps {
public:
    explicit RecordingSteps(CallList& calls) : m_calls(calls) {}
    bool ChooseInstallFolder(wchar_t* folder) override;
    void DeleteUninstallEntry() override { m_calls.push_back(L"delete uninstall entry"); }
    void DeleteStartMenuShortcut() override { m_calls.push_back(L"delete start menu shortcut"); }
    void DeleteDesktopShortcut() override { m_calls.push_back(L"delete desktop shortcut"); }
    void DeleteSuiteDesktopShortcuts(const wchar_t* exe) override {
        m_calls.push_back(L"delete suite shortcuts to " + std::wstring(exe));
    }
    std::wstring installFolder;

private:
    CallList& m_calls;
};

class RecordingAutorunSystem : public LAutorunSystem {
public:
    explicit RecordingAutorunSystem(CallList& calls) : m_calls(calls) {}
    bool SetServiceStartType(bool automatic) override {
        m_calls.push_back(automatic ? L"service automatic" : L"service on demand");
        return true;
    }
    bool RunSetAutorunElevated(const wchar_t* argument) override {
        m_calls.push_back(std::wstring(L"elevate ") + argument);
        return false;
    }
    bool IsAdministrator() override { return true; }
    bool NeedsElevation() override { return false; }

private:
    CallList& m_calls;
};

class RecordingSystem : public LUninstallSystem {
public:
    explicit RecordingSystem(CallList& calls)
        : scheduler(calls), m_calls(calls), m_autorun(calls) {}
    bool RemoveBackgroundService() override {
        m_calls.push_back(L"remove service");
        return serviceRemoved;
    }
    LAutorunSystem& Autorun() override { return m_autorun; }
    LTaskScheduler& Scheduler() override { return scheduler; }
    bool serviceRemoved = true;
    RecordingScheduler scheduler;

private:
    CallList& m_calls;
    RecordingAutorunSystem m_autorun;
};

// The shell integration, anti-virus and trusted-setup parts, attached while the fixture lives.
class RecordingParts : public LShellIntegrationPart, public LAntivirusPart, public LTrustedSetupPart {
public:
    explicit RecordingParts(CallList& calls);
    ~RecordingParts() override;
    void RemoveShellIntegration() override { m_calls.push_back(L"remove shell integration"); }
    void GetAntivirusProductName(wchar_t* name, size_t capacity) override;
    bool StartTrustedSetupFile(const wchar_t* path, const wchar_t* arguments, bool elevate,
                               HANDLE* process) override;
    std::wstring antivirusName;
    bool setupTrusted = true;

private:
    CallList& m_calls;
    LInstallParts m_saved;
};

class UninstallTest : public ::testing::Test {
protected:
    UninstallTest();
    ~UninstallTest() override;

    // The install folder with "corvane.exe" and a library, the settings of an administrator's
    // install, a Run value of each hive, a scheduled task and a business in the data root.
    void MakeInstalledState();
    std::wstring InstallFolder() const { return m_root.Join(L"Program Files\\Vantor Software\\Corvane"); }
    std::wstring DataRoot() const { return m_root.Join(L"ProgramData\\Vantor Software\\Corvane"); }
    bool KeyExists(HKEY root, const wchar_t* path) const;

    RegistrySandbox m_registry;
    TestFolder m_root;
    CallList m_calls;
    RecordingSteps m_steps{m_calls};
    RecordingSystem m_system{m_calls};
    RecordingParts m_parts{m_calls};
};

// The maker's report service on loopback, its hosts attached while it lives.
class ReportServer {
public:
    ReportServer();
    ~ReportServer();
    // The body of the report, awaited for up to 1 s ("" when none came).
    std::string Body();
    // The value of its "text" pair.
    std::string Text();
    std::vector<std::string> RequestLines() { return m_server.RequestLines(); }

private:
    HttpTestServer m_server;
    std::wstring m_host;
    MakerWebHosts m_hosts;
};
