#include "quarn/install/ServiceAccess.h"

#include "quarn/files/DataRoot.h"
#include "quarn/install/BackgroundService.h"
#include "quarn/service/PipeMessage.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/ElevatedProcess.h"

#include <cwctype>

namespace {

constexpr DWORD kSharedInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT | INHERIT_ONLY;

struct SharedObject {
    LAccessTarget target;
    DWORD rights;
    DWORD inheritance;
};

std::vector<SharedObject> SharedObjects(LServiceSecurity& security) {
    std::vector<SharedObject> objects;
    objects.push_back({{SE_SERVICE, kServiceName, false}, SERVICE_START | SERVICE_STOP,
                       NO_INHERITANCE});
    objects.push_back({{SE_REGISTRY_KEY, std::wstring(L"MACHINE\\") + kSettingsProductKey, false},
                       GENERIC_ALL, kSharedInheritance});
    if (security.IsServiceRunning())
        objects.push_back({{SE_KERNEL_OBJECT, std::wstring(L"\\\\.\\pipe\\") + kServicePipeName,
                            true},
                           GENERIC_READ | GENERIC_WRITE, NO_INHERITANCE});
    objects.push_back({{SE_FILE_OBJECT, DataRootFolder(), false}, GENERIC_ALL,
                       kSharedInheritance});
    return objects;
}

std::wstring Lowered(const std::wstring& text) {
    std::wstring lowered = text;
    for (wchar_t& c : lowered)
        c = static_cast<wchar_t>(towlower(c));
    return lowered;
}

} // namespace

bool IsNameGranted(const std::wstring& granted, const std::wstring& name) {
    if (name.empty())
        return false;
    std::wstring list = Lowered(granted);
    std::wstring wanted = Lowered(name);
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(L';', start);
        if (end == std::wstring::npos)
            end = list.size();
        if (list.compare(start, end - start, wanted) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool ApplyServiceAccess(LServiceSecurity& security) {
    int access = ReadSettingInt(L"Service", L"Access", kAccessAllUsers);
    wchar_t granted[kSettingTextSize];
    ReadSetting(L"Service", L"Granted", L"", granted);
    std::vector<LLocalUser> users = security.ListLocalUsers();
    for (LLocalUser& user : users)
        user.chosen = access == kAccessSelectedUsers && IsNameGranted(granted, user.name);

    bool allApplied = true;
    for (const SharedObject& object : SharedObjects(security)) {
        std::vector<LAccessEntry> entries;
        for (const LLocalUser& user : users) {
            bool grant = user.administrator || user.chosen;
            entries.push_back({user.name, object.rights, grant ? GRANT_ACCESS : REVOKE_ACCESS,
                               object.inheritance});
        }
        entries.push_back({L"", object.rights,
                           access == kAccessAllUsers ? GRANT_ACCESS : REVOKE_ACCESS,
                           object.inheritance});
        if (!security.MergeAccessEntries(object.target, entries))
            allApplied = false;
    }
    return allApplied;
}

bool RunSetAccessElevated() {
    if (!ReadSettingBool(L"Service", L"Installed", false))
        return false;
    return RunThisProgramElevated(L"-setaccess", LElevatedWait::kIdle);
}
