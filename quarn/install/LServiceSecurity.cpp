#include "quarn/install/LServiceSecurity.h"

#include "quarn/install/BackgroundService.h"

#include <lm.h>
#include <ntsecapi.h>

namespace {

class ScopedLocal {
public:
    ScopedLocal() = default;
    ~ScopedLocal() {
        if (m_memory)
            LocalFree(m_memory);
    }
    ScopedLocal(const ScopedLocal&) = delete;
    ScopedLocal& operator=(const ScopedLocal&) = delete;
    void** Out() { return &m_memory; }

private:
    void* m_memory = nullptr;
};

std::vector<EXPLICIT_ACCESSW> ToExplicitAccess(const std::vector<LAccessEntry>& entries,
                                               PSID authenticatedUsers) {
    std::vector<EXPLICIT_ACCESSW> list;
    for (const LAccessEntry& entry : entries) {
        EXPLICIT_ACCESSW item = {};
        item.grfAccessPermissions = entry.rights;
        item.grfAccessMode = entry.mode;
        item.grfInheritance = entry.inheritance;
        if (entry.user.empty()) {
            item.Trustee.TrusteeForm = TRUSTEE_IS_SID;
            item.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
            item.Trustee.ptstrName = static_cast<LPWSTR>(authenticatedUsers);
        } else {
            item.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
            item.Trustee.TrusteeType = TRUSTEE_IS_USER;
            item.Trustee.ptstrName = const_cast<LPWSTR>(entry.user.c_str());
        }
        list.push_back(item);
    }
    return list;
}

bool MergeIntoHandleOrName(HANDLE handle, const LAccessTarget& target,
                           const std::vector<EXPLICIT_ACCESSW>& list) {
    PACL oldDacl = nullptr;
    ScopedLocal descriptor;
    DWORD error =
        handle ? GetSecurityInfo(handle, target.type, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                 &oldDacl, nullptr, descriptor.Out())
               : GetNamedSecurityInfoW(target.name.c_str(), target.type,
                                       DACL_SECURITY_INFORMATION, nullptr, nullptr, &oldDacl,
                                       nullptr, descriptor.Out());
    if (error != ERROR_SUCCESS)
        return false;
    PACL newDacl = nullptr;
    if (SetEntriesInAclW(static_cast<ULONG>(list.size()),
                         const_cast<EXPLICIT_ACCESSW*>(list.data()), oldDacl,
                         &newDacl) != ERROR_SUCCESS)
        return false;
    error = handle ? SetSecurityInfo(handle, target.type, DACL_SECURITY_INFORMATION, nullptr,
                                     nullptr, newDacl, nullptr)
                   : SetNamedSecurityInfoW(const_cast<LPWSTR>(target.name.c_str()), target.type,
                                           DACL_SECURITY_INFORMATION, nullptr, nullptr, newDacl,
                                           nullptr);
    LocalFree(newDacl);
    return error == ERROR_SUCCESS;
}

bool HasAdministratorsGroup(const wchar_t* user) {
    BYTE adminSid[SECURITY_MAX_SID_SIZE];
    DWORD adminSize = sizeof adminSid;
    if (!CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, adminSid, &adminSize))
        return false;
    LOCALGROUP_USERS_INFO_0* groups = nullptr;
    DWORD read = 0, total = 0;
    if (NetUserGetLocalGroups(nullptr, user, 0, LG_INCLUDE_INDIRECT,
                              reinterpret_cast<BYTE**>(&groups), MAX_PREFERRED_LENGTH, &read,
                              &total) != NERR_Success)
        return false;
    bool found = false;
    for (DWORD i = 0; i < read && !found; ++i) {
        BYTE sid[SECURITY_MAX_SID_SIZE];
        DWORD sidSize = sizeof sid;
        wchar_t domain[256];
        DWORD domainSize = 256;
        SID_NAME_USE use;
        if (LookupAccountNameW(nullptr, groups[i].lgrui0_name, sid, &sidSize, domain, &domainSize,
                               &use))
            found = EqualSid(sid, adminSid) != FALSE;
    }
    NetApiBufferFree(groups);
    return found;
}

bool IsLocalAdministrator(const wchar_t* user) {
    USER_INFO_1* info = nullptr;
    bool admin = false;
    if (NetUserGetInfo(nullptr, user, 1, reinterpret_cast<BYTE**>(&info)) == NERR_Success) {
        admin = info->usri1_priv == USER_PRIV_ADMIN;
        NetApiBufferFree(info);
    }
    return admin || HasAdministratorsGroup(user);
}

// LookupAccountNameW with the buffers grown while they are too small.
bool LookupAccountSid(const wchar_t* name, std::vector<BYTE>* sid) {
    DWORD sidSize = SECURITY_MAX_SID_SIZE;
    DWORD domainSize = 256;
    for (int attempt = 0; attempt < 4; ++attempt) {
        sid->resize(sidSize);
        std::vector<wchar_t> domain(domainSize);
        SID_NAME_USE use;
        if (LookupAccountNameW(nullptr, name, sid->data(), &sidSize, domain.data(), &domainSize,
                               &use))
            return true;
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return false;
    }
    return false;
}

} // namespace

bool LServiceSecurity::ChangeServiceAccount(const wchar_t* account, const wchar_t* password) {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager)
        return false;
    SC_HANDLE service = OpenServiceW(manager, kServiceName, SERVICE_CHANGE_CONFIG);
    bool changed = service && ChangeServiceConfigW(service, SERVICE_NO_CHANGE, SERVICE_NO_CHANGE,
                                                   SERVICE_NO_CHANGE, nullptr, nullptr, nullptr,
                                                   nullptr, account, password, nullptr);
    if (service)
        CloseServiceHandle(service);
    CloseServiceHandle(manager);
    return changed;
}

bool LServiceSecurity::GrantServiceLogonRight(const wchar_t* name) {
    LSA_OBJECT_ATTRIBUTES attributes = {};
    LSA_HANDLE policy = nullptr;
    if (LsaOpenPolicy(nullptr, &attributes, POLICY_CREATE_ACCOUNT | POLICY_LOOKUP_NAMES,
                      &policy) != 0)
        return false;
    std::vector<BYTE> sid;
    bool granted = false;
    if (LookupAccountSid(name, &sid)) {
        wchar_t rightName[] = L"SeServiceLogonRight";
        LSA_UNICODE_STRING right = {static_cast<USHORT>(wcslen(rightName) * sizeof(wchar_t)),
                                    static_cast<USHORT>(sizeof rightName), rightName};
        granted = LsaAddAccountRights(policy, sid.data(), &right, 1) == 0;
    }
    LsaClose(policy);
    return granted;
}

bool LServiceSecurity::MergeAccessEntries(const LAccessTarget& target,
                                          const std::vector<LAccessEntry>& entries) {
    BYTE usersSid[SECURITY_MAX_SID_SIZE];
    DWORD usersSize = sizeof usersSid;
    if (!CreateWellKnownSid(WinAuthenticatedUserSid, nullptr, usersSid, &usersSize))
        return false;
    std::vector<EXPLICIT_ACCESSW> list = ToExplicitAccess(entries, usersSid);
    if (!target.openAsPipe)
        return MergeIntoHandleOrName(nullptr, target, list);
    HANDLE pipe = CreateFileW(target.name.c_str(), READ_CONTROL | WRITE_DAC, 0, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (pipe == INVALID_HANDLE_VALUE)
        return false;
    bool merged = MergeIntoHandleOrName(pipe, target, list);
    CloseHandle(pipe);
    return merged;
}

bool LServiceSecurity::IsServiceRunning() {
    return IsBackgroundServiceRunning();
}

std::vector<LLocalUser> LServiceSecurity::ListLocalUsers() {
    std::vector<LLocalUser> users;
    DWORD index = 0;
    for (;;) {
        DWORD count = 0;
        NET_DISPLAY_USER* page = nullptr;
        NET_API_STATUS status = NetQueryDisplayInformation(
            nullptr, 1, index, 1000, MAX_PREFERRED_LENGTH, &count, reinterpret_cast<void**>(&page));
        if (status != NERR_Success && status != ERROR_MORE_DATA)
            break;
        for (DWORD i = 0; i < count; ++i) {
            const NET_DISPLAY_USER& user = page[i];
            index = user.usri1_next_index;
            bool normal = (user.usri1_flags & UF_NORMAL_ACCOUNT) != 0;
            bool disabled = (user.usri1_flags & UF_ACCOUNTDISABLE) != 0;
            if (!normal || disabled || wcscmp(user.usri1_name, L"__vmware_user__") == 0)
                continue;
            users.push_back({user.usri1_name, false, IsLocalAdministrator(user.usri1_name)});
        }
        NetApiBufferFree(page);
        if (status != ERROR_MORE_DATA || count == 0)
            break;
    }
    return users;
}

LServiceSecurity& SystemServiceSecurity() {
    static LServiceSecurity security;
    return security;
}
