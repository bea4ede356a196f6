#pragma once
// The "Back Up Data" dialog: copies the whole data root (every business) as a dated folder into
// a network folder or onto a removable drive. The disc target and the "Other Backup Options"
// links go to the companion programs, which receive the control id as their command.

#include <windows.h>

constexpr int kBackupTemplate = 47;
enum BackupControl {
    kBackupFolderRadioId = 103,
    kBackupFolderEditId = 105,
    kBackupFolderButtonId = 106,
    kBackupDiscRadioId = 107,
    kBackupDriveRadioId = 109,
    kBackupDriveEditId = 111,
    kBackupDriveButtonId = 112,
    kBackupOnlineLinkId = 115,
    kBackupEncryptLinkId = 116,
    kBackupScheduleLinkId = 117,
};

// The target kinds kept as Backup\Option.
enum BackupTargetKind {
    kBackupToFolder = 0,
    kBackupToDisc = 1,
    kBackupToDrive = 2,
};

// Runs the dialog; the copy runs on "Back Up" and the dialog closes once it is whole. In any
// case Setting\LastBackup is set to the current time afterwards.
void RunBackupDialog(HWND owner);

extern const wchar_t kBackupTitle[];             // "Back Up Data"
extern const wchar_t kBackupIncompleteTitle[];   // "Backup Not Complete"
extern const wchar_t kUnwritableTargetText[];    // "Cannot write to the destination folder. ..."
extern const wchar_t kTargetInsideDataText[];    // the target lies in the data root
