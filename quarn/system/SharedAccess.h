#pragma once
// The access list that lets the service and every desktop user share the data root and the
// machine-wide settings: one entry, full access (generic all) for the well-known Authenticated
// Users group (S-1-5-11), inherited by sub-folders, files and sub-keys. It replaces any other
// entry, inherited ones included.

#include <windows.h>
#include <aclapi.h>

// type is SE_FILE_OBJECT (a folder) or SE_REGISTRY_KEY (an open key); true when set.
bool GrantAuthenticatedUsersOnly(HANDLE object, SE_OBJECT_TYPE type);
bool GrantAuthenticatedUsersOnlyByName(const wchar_t* path, SE_OBJECT_TYPE type);
