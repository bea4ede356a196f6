#pragma once
// The system calls behind the service's account and access settings: the account change, the
// "log on as a service" right, the access lists of the objects the service shares and the
// local users. Under Wine the service manager keeps no access lists and the security policy
// is a stub, so tests put a recording security in its place.

#include <windows.h>
#include <aclapi.h>

#include <string>
#include <vector>

// One entry merged into an object's access list: a user by name, or the Authenticated Users
// group by its well-known SID.
struct LAccessEntry {
    std::wstring user; // empty: Authenticated Users (S-1-5-11)
    DWORD rights = 0;
    ACCESS_MODE mode = GRANT_ACCESS;
    DWORD inheritance = NO_INHERITANCE;
};

// An object whose access list the setting changes: by name, or the service pipe (opened as a
// handle, only while the service runs).
struct LAccessTarget {
    SE_OBJECT_TYPE type = SE_UNKNOWN_OBJECT_TYPE;
    std::wstring name;
    bool openAsPipe = false;
};

struct LLocalUser {
    std::wstring name;
    bool chosen = false;
    bool administrator = false;
};

class LServiceSecurity {
public:
    virtual ~LServiceSecurity() = default;
    // ChangeServiceConfigW of "CorvaneService" with only the account and the password.
    virtual bool ChangeServiceAccount(const wchar_t* account, const wchar_t* password);
    // "SeServiceLogonRight" for the account name (LSA policy).
    virtual bool GrantServiceLogonRight(const wchar_t* name);
    // Reads the object's access list, merges the entries and writes it back.
    virtual bool MergeAccessEntries(const LAccessTarget& target,
                                    const std::vector<LAccessEntry>& entries);
    virtual bool IsServiceRunning();
    // The enabled normal accounts of this computer, with whether each is an administrator.
    virtual std::vector<LLocalUser> ListLocalUsers();
};

LServiceSecurity& SystemServiceSecurity();
