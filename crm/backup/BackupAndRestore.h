#pragma once
// Backup and restore as the main window's part.

#include "crm/main/DesktopParts.h"

class BackupAndRestore : public BackupPart {
public:
    void BackUpData(HWND owner, BusinessOptions& options) override;
    bool RestoreData(HWND owner, BusinessOptions& options, const wchar_t* startFolder) override;
};

// Attaches the process's backup and restore to DesktopParts().
void AttachBackupAndRestore();
