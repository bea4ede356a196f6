#pragma once
// What ChooseInstallFolder asks of the machine: the two parent folders and creating, finding
// and removing folders. Tests attach one that answers "access denied" or "path not found"
// where they want it, since under Wine every user may write to Program Files.

#include <windows.h>

#include <cstddef>

class LInstallFolderSystem {
public:
    virtual ~LInstallFolderSystem() = default;
    // CSIDL_PROGRAM_FILES and the roaming CSIDL_APPDATA; false when unknown or too long.
    virtual bool GetProgramFilesFolder(wchar_t* out, size_t capacity);
    virtual bool GetAppDataFolder(wchar_t* out, size_t capacity);
    // ERROR_SUCCESS when the folder was created, else the Win32 error
    // (ERROR_ALREADY_EXISTS for one that was there).
    virtual DWORD CreateFolder(const wchar_t* path);
    virtual bool RemoveFolder(const wchar_t* path);
    virtual bool FolderExists(const wchar_t* path);
};

// The one in use: the attached one, else the real machine's.
LInstallFolderSystem& InstallFolderSystem();
// Attaches one (the caller keeps it alive); null goes back to the real one.
void SetInstallFolderSystem(LInstallFolderSystem* system);
