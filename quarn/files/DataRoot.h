#pragma once
// The data root shared by the desktop and the service: the all-users application data folder,
// then "Vantor Software", then "Corvane". Folders made here get one access entry, full access
// for Authenticated Users (S-1-5-11), inherited by sub-folders and files, so the service and
// every desktop user can share the records.

// Computes the data root into out (260) and creates each missing level with that access list;
// false when the all-users application data folder is unknown.
bool GetDataRootFolder(wchar_t* out);
// The data root computed once per process (on first use) and kept.
const wchar_t* DataRootFolder();
// Replaces the kept data root (a test's private folder); null computes it again on next use.
void SetDataRootFolder(const wchar_t* folder);
// The kept data root joined with name ("Logs", "Web", "SessionData"), created with the same
// access list when missing. Answers out.
wchar_t* GetDataSubFolder(wchar_t* out, const wchar_t* name);
// Creates one folder whose access list is that single inherited entry; true when created.
bool CreateSharedDataFolder(const wchar_t* path);
