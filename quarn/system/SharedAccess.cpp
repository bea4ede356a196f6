#include "quarn/system/SharedAccess.h"

namespace {

// Builds the one-entry access list; the caller frees it with LocalFree.
PACL MakeAuthenticatedUsersAcl() {
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID users = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, 1, SECURITY_AUTHENTICATED_USER_RID, 0, 0, 0, 0,
                                  0, 0, 0, &users))
        return nullptr;
    EXPLICIT_ACCESSW entry = {};
    entry.grfAccessPermissions = GENERIC_ALL;
    entry.grfAccessMode = SET_ACCESS;
    entry.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entry.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    entry.Trustee.ptstrName = static_cast<LPWSTR>(users);
    PACL acl = nullptr;
    DWORD error = SetEntriesInAclW(1, &entry, nullptr, &acl);
    FreeSid(users);
    return error == ERROR_SUCCESS ? acl : nullptr;
}

constexpr SECURITY_INFORMATION kReplaceDacl =
    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION;

} // namespace

bool GrantAuthenticatedUsersOnly(HANDLE object, SE_OBJECT_TYPE type) {
    PACL acl = MakeAuthenticatedUsersAcl();
    if (!acl)
        return false;
    DWORD error = SetSecurityInfo(object, type, kReplaceDacl, nullptr, nullptr, acl, nullptr);
    LocalFree(acl);
    return error == ERROR_SUCCESS;
}

bool GrantAuthenticatedUsersOnlyByName(const wchar_t* path, SE_OBJECT_TYPE type) {
    PACL acl = MakeAuthenticatedUsersAcl();
    if (!acl)
        return false;
    DWORD error = SetNamedSecurityInfoW(const_cast<LPWSTR>(path), type, kReplaceDacl, nullptr,
                                        nullptr, acl, nullptr);
    LocalFree(acl);
    return error == ERROR_SUCCESS;
}
