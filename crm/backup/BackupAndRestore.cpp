#include "crm/backup/BackupAndRestore.h"

#include "crm/backup/BackupDialog.h"
#include "crm/backup/RestoreData.h"

void BackupAndRestore::BackUpData(HWND owner, BusinessOptions&) {
    // A backup holds every business, not only the active one.
    RunBackupDialog(owner);
}

bool BackupAndRestore::RestoreData(HWND owner, BusinessOptions& options,
                                   const wchar_t* startFolder) {
    return RestoreDataRoot(owner, options, startFolder);
}

void AttachBackupAndRestore() {
    static BackupAndRestore backup;
    DesktopParts().backup = &backup;
}
