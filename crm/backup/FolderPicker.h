#pragma once
// The folder picker of backup and restore (file-system folders only). Tests attach one that
// answers without a shell dialog.

#include <windows.h>

class BackupFolderPicker {
public:
    virtual ~BackupFolderPicker() = default;
    // Starts at path (260) and puts the chosen folder there; false when cancelled.
    virtual bool Pick(HWND owner, wchar_t* path, const wchar_t* title);
};

BackupFolderPicker& FolderPicker();
// Attaches a picker (the caller keeps it alive); null goes back to the shell's.
void SetFolderPicker(BackupFolderPicker* picker);
