#include "quarn/install/BackgroundService.h"

#include "quarn/base/TextConvert.h"
#include "quarn/log/LLog.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/StartupLock.h"

#include <windows.h>
#include <aclapi.h>

#include <memory>

const wchar_t kServiceName[] = L"CorvaneService";

namespace {

const wchar_t kDisplayName[] = L"Corvane Customer Database";
const wchar_t kDescription[] =
    L"Allows Corvane Customer Database to run in the background if required.";
constexpr DWORD kStopWaitMs = 30000;
constexpr int kRemoveWaits = 200;
constexpr DWORD kRemoveWaitMs = 25;

class ScHandle {
public:
    explicit ScHandle(SC_HANDLE handle = nullptr) : m_handle(handle) {}
    ~ScHandle() { Reset(); }
    ScHandle(const ScHandle&) = delete;
    ScHandle& operator=(const ScHandle&) = delete;
    void Reset(SC_HANDLE handle = nullptr) {
        if (m_handle)
            CloseServiceHandle(m_handle);
        m_handle = handle;
    }
    SC_HANDLE Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    SC_HANDLE m_handle;
};

// The manager and the service, each opened with the rights a call needs; either may be null.
struct ServiceAccess {
    ServiceAccess(DWORD managerRights, DWORD serviceRights)
        : manager(OpenSCManagerW(nullptr, nullptr, managerRights)),
          service(manager ? OpenServiceW(manager.Get(), kServiceName, serviceRights) : nullptr) {}
    ScHandle manager;
    ScHandle service;
};

// Start type of the service from its configuration; 4 (disabled) when it cannot be read.
DWORD QueryStartType(SC_HANDLE service) {
    std::unique_ptr<BYTE[]> buffer(new BYTE[4096]);
    auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.get());
    DWORD needed = 0;
    if (!QueryServiceConfigW(service, config, 4096, &needed))
        return SERVICE_DISABLED;
    return config->dwStartType;
}

void RecordStartType(DWORD startType) {
    WriteSettingBool(L"Service", L"Enabled", startType == SERVICE_AUTO_START);
    WriteSettingInt(L"Service", L"StartType", static_cast<int>(startType));
    WriteSetting(L"Service", L"StartTypeText", ServiceStartTypeText(startType));
}

void SetFailureActions(SC_HANDLE service) {
    SC_ACTION restart = {SC_ACTION_RESTART, 1000};
    SERVICE_FAILURE_ACTIONSW actions = {};
    actions.dwResetPeriod = INFINITE;
    actions.cActions = 1;
    actions.lpsaActions = &restart;
    ChangeServiceConfig2W(service, SERVICE_CONFIG_FAILURE_ACTIONS, &actions);
}

// Adds start, stop and query rights for Authenticated Users (S-1-5-11) to the service's DACL.
void GrantAuthenticatedUsers(SC_HANDLE service) {
    DWORD needed = 0;
    QueryServiceObjectSecurity(service, DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    if (needed == 0)
        return;
    std::unique_ptr<BYTE[]> buffer(new BYTE[needed]);
    if (!QueryServiceObjectSecurity(service, DACL_SECURITY_INFORMATION, buffer.get(), needed,
                                    &needed))
        return;
    PACL oldDacl = nullptr;
    BOOL present = FALSE, defaulted = FALSE;
    if (!GetSecurityDescriptorDacl(buffer.get(), &present, &oldDacl, &defaulted))
        return;
    BYTE sidBuffer[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof sidBuffer;
    if (!CreateWellKnownSid(WinAuthenticatedUserSid, nullptr, sidBuffer, &sidSize))
        return;
    EXPLICIT_ACCESSW entry = {};
    entry.grfAccessPermissions = SERVICE_START | SERVICE_STOP | SERVICE_QUERY_STATUS;
    entry.grfAccessMode = GRANT_ACCESS;
    entry.grfInheritance = NO_INHERITANCE;
    entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entry.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    entry.Trustee.ptstrName = reinterpret_cast<LPWSTR>(sidBuffer);
    PACL newDacl = nullptr;
    if (SetEntriesInAclW(1, &entry, present ? oldDacl : nullptr, &newDacl) != ERROR_SUCCESS)
        return;
    SECURITY_DESCRIPTOR descriptor;
    if (InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
        SetSecurityDescriptorDacl(&descriptor, TRUE, newDacl, FALSE))
        SetServiceObjectSecurity(service, DACL_SECURITY_INFORMATION, &descriptor);
    LocalFree(newDacl);
}

SERVICE_STATUS_PROCESS QueryStatus(SC_HANDLE service, bool* ok) {
    SERVICE_STATUS_PROCESS status = {};
    DWORD needed = 0;
    *ok = QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status),
                               sizeof status, &needed) != 0;
    return status;
}

} // namespace

const wchar_t* ServiceStartTypeText(unsigned startType) {
    static const wchar_t* const kTexts[] = {L"Boot Start", L"System Start", L"Auto Start",
                                            L"Demand Start"};
    return startType < 4 ? kTexts[startType] : L"Disabled";
}

bool InstallBackgroundService(const wchar_t* exePath) {
    bool installed = ReadSettingBool(L"Service", L"Installed", false);
    ScHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager)
        return false;
    wchar_t imagePath[MAX_PATH + 16];
    FormatStringW(imagePath, MAX_PATH + 16, L"\"%s\" -service", exePath);
    DWORD startType = SERVICE_DISABLED;
    ScHandle service(CreateServiceW(manager.Get(), kServiceName, kDisplayName, SERVICE_ALL_ACCESS,
                                    SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                                    SERVICE_ERROR_IGNORE, imagePath, nullptr, nullptr, nullptr,
                                    nullptr, nullptr));
    if (service) {
        installed = true;
    } else {
        service.Reset(OpenServiceW(manager.Get(), kServiceName, SERVICE_ALL_ACCESS));
        if (service && ChangeServiceConfigW(service.Get(), SERVICE_NO_CHANGE, SERVICE_NO_CHANGE,
                                            SERVICE_NO_CHANGE, imagePath, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, kDisplayName))
            installed = true;
    }
    if (service) {
        SERVICE_DESCRIPTIONW description = {const_cast<LPWSTR>(kDescription)};
        ChangeServiceConfig2W(service.Get(), SERVICE_CONFIG_DESCRIPTION, &description);
        SetFailureActions(service.Get());
        GrantAuthenticatedUsers(service.Get());
        startType = QueryStartType(service.Get());
    }
    RecordStartType(startType);
    WriteSettingBool(L"Service", L"Installed", installed);
    return static_cast<bool>(service);
}

bool RemoveBackgroundService() {
    ScHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager)
        return false;
    {
        ScHandle service(OpenServiceW(manager.Get(), kServiceName, DELETE));
        if (service)
            DeleteService(service.Get());
    }
    // 200 waits of 25 ms at most, and no longer than those waits in all: each round's calls
    // to the manager take time of their own.
    ULONGLONG deadline = GetTickCount64() + kRemoveWaits * kRemoveWaitMs;
    for (int i = 0; i < kRemoveWaits && GetTickCount64() < deadline; ++i) {
        ScHandle service(OpenServiceW(manager.Get(), kServiceName, DELETE));
        if (!service)
            break;
        if (DeleteService(service.Get()) || GetLastError() != ERROR_SERVICE_MARKED_FOR_DELETE)
            break;
        Sleep(kRemoveWaitMs);
    }
    DeleteSetting(L"Service", L"Account");
    WriteSettingBool(L"Service", L"Installed", false);
    return true;
}

bool SetServiceStartType(bool automatic) {
    ServiceAccess access(SC_MANAGER_CONNECT, SERVICE_QUERY_CONFIG | SERVICE_CHANGE_CONFIG);
    ScHandle& service = access.service;
    if (!service)
        return false;
    bool changed = ChangeServiceConfigW(service.Get(), SERVICE_NO_CHANGE,
                                        automatic ? SERVICE_AUTO_START : SERVICE_DEMAND_START,
                                        SERVICE_NO_CHANGE, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr) != 0;
    RecordStartType(QueryStartType(service.Get()));
    return changed;
}

bool StartBackgroundService() {
    ReleaseStartupLock();
    ServiceAccess access(SC_MANAGER_CONNECT | GENERIC_READ, SERVICE_START | SERVICE_QUERY_STATUS);
    ScHandle& service = access.service;
    if (!service)
        return false;
    const wchar_t* arguments[] = {L"-manual"};
    if (!StartServiceW(service.Get(), 1, arguments)) {
        DWORD error = GetLastError();
        if (error == ERROR_SERVICE_LOGON_FAILED)
            LogErrorPrintf(L"Cannot start service because its logon details are wrong.");
        else if (error == ERROR_SERVICE_DISABLED)
            LogErrorPrintf(L"Cannot start service because it has been disabled.");
        return error == ERROR_SERVICE_ALREADY_RUNNING;
    }
    for (int i = 0; i < 100; ++i) {
        bool ok = false;
        SERVICE_STATUS_PROCESS status = QueryStatus(service.Get(), &ok);
        if (!ok)
            return false;
        if (status.dwCurrentState != SERVICE_START_PENDING)
            return status.dwCurrentState == SERVICE_RUNNING;
        Sleep(100);
    }
    return false;
}

bool IsBackgroundServiceRunning() {
    ServiceAccess access(SC_MANAGER_CONNECT, SERVICE_QUERY_STATUS);
    ScHandle& service = access.service;
    if (!service)
        return false;
    bool ok = false;
    SERVICE_STATUS_PROCESS status = QueryStatus(service.Get(), &ok);
    return ok && status.dwCurrentState == SERVICE_RUNNING;
}

bool SendServiceStop() {
    ServiceAccess access(SC_MANAGER_CONNECT, SERVICE_STOP);
    ScHandle& service = access.service;
    if (!access.manager)
        return false;
    if (service) {
        SERVICE_STATUS status;
        ControlService(service.Get(), SERVICE_CONTROL_STOP, &status);
    }
    return true;
}

bool StopBackgroundService() {
    ServiceAccess access(SC_MANAGER_CONNECT, SERVICE_STOP | SERVICE_QUERY_STATUS);
    ScHandle& service = access.service;
    if (!service)
        return false;
    SERVICE_STATUS ignored;
    ControlService(service.Get(), SERVICE_CONTROL_STOP, &ignored);
    // A service that never reports stopped must not hold the installer or the desktop for good.
    for (DWORD waited = 0;; waited += 50) {
        bool ok = false;
        SERVICE_STATUS_PROCESS status = QueryStatus(service.Get(), &ok);
        if (!ok)
            return false;
        if (status.dwCurrentState == SERVICE_STOPPED)
            return true;
        if (waited >= kStopWaitMs)
            return false;
        Sleep(50);
    }
}

bool LInstalledServiceStopper::StopBackgroundService() {
    bool stopped = true;
    {
        ServiceAccess access(SC_MANAGER_CONNECT, SERVICE_QUERY_STATUS);
        bool ok = false;
        SERVICE_STATUS_PROCESS status = {};
        if (access.service)
            status = QueryStatus(access.service.Get(), &ok);
        stopped = !ok || status.dwCurrentState == SERVICE_STOPPED;
    }
    if (stopped)
        return false;
    ::StopBackgroundService();
    return true;
}
