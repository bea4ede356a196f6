#include "UninstallFixture.h"

#include "quarn/files/DataRoot.h"
#include "quarn/files/FolderTree.h"
#include "quarn/install/RunAtLogon.h"
#include "quarn/settings/Registry.h"
#include "quarn/settings/Settings.h"

#include <cwchar>
#include <initializer_list>

bool RecordingSteps::ChooseInstallFolder(wchar_t* folder) {
    wcscpy(folder, installFolder.c_str());
    return !installFolder.empty();
}

RecordingParts::RecordingParts(CallList& calls) : m_calls(calls), m_saved(GetInstallParts()) {
    GetInstallParts() = {this, this, this};
}

RecordingParts::~RecordingParts() {
    GetInstallParts() = m_saved;
}

void RecordingParts::GetAntivirusProductName(wchar_t* name, size_t capacity) {
    swprintf(name, capacity, L"%ls", antivirusName.c_str());
}

bool RecordingParts::StartTrustedSetupFile(const wchar_t* path, const wchar_t* arguments,
                                           bool elevate, HANDLE* process) {
    m_calls.push_back(L"start setup " + std::wstring(path) + L" [" + arguments + L"]" +
                      (elevate ? L" elevated" : L""));
    if (process)
        *process = nullptr;
    return setupTrusted;
}

UninstallTest::UninstallTest() {
    m_steps.installFolder = InstallFolder();
    SetDataRootFolder(DataRoot().c_str());
}

UninstallTest::~UninstallTest() {
    SetDataRootFolder(nullptr);
}

bool UninstallTest::KeyExists(HKEY root, const wchar_t* path) const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void UninstallTest::MakeInstalledState() {
    ASSERT_TRUE(m_registry.IsActive());
    ASSERT_TRUE(CreateFolderTree(InstallFolder().c_str()));
    WriteFileBytes(InstallFolder() + L"\\corvane.exe", "MZ program");
    WriteFileBytes(InstallFolder() + L"\\farlink.dll", "MZ library");
    ASSERT_TRUE(CreateFolderTree((DataRoot() + L"\\Accounts").c_str()));
    WriteFileBytes(DataRoot() + L"\\Accounts\\1.dat", "Name=Acme");
    WriteMachineSetting(L"Settings", L"InstallerPath", InstallFolder().c_str());
    WriteUserSetting(L"Settings", L"InstallerPath", InstallFolder().c_str());
    WriteMachineSetting(L"Settings", L"InstalledByAdmin", L"1");
    WriteMachineSetting(L"Scheduler", L"1", L"1");
    m_system.scheduler.tasks[L"1"] = {};
    HKEY run = nullptr;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        ASSERT_EQ(RegCreateKeyExW(root, kRunKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &run,
                                  nullptr),
                  ERROR_SUCCESS);
        const wchar_t value[] = L"\"C:\\x\\corvane.exe\" -logon";
        RegSetValueExW(run, kRunValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       sizeof value);
        RegCloseKey(run);
    }
}

ReportServer::ReportServer() {
    m_server.SetResponse("/cgi-bin/report.exe", "HTTP/1.0 200 OK\r\n\r\n");
    std::string host = m_server.HostText();
    m_host.assign(host.begin(), host.end());
    m_hosts = {m_host.c_str(), m_host.c_str(), L"example.com"};
    SetMakerWebHosts(&m_hosts);
}

ReportServer::~ReportServer() {
    SetMakerWebHosts(nullptr);
}

std::string ReportServer::Body() {
    for (int i = 0; i < 50 && m_server.LastBody().empty(); ++i)
        Sleep(20);
    return m_server.LastBody();
}

std::string ReportServer::Text() {
    std::string body = Body();
    size_t start = body.find("&text=");
    if (start == std::string::npos)
        return "";
    start += 6;
    return body.substr(start, body.find('&', start) - start);
}
