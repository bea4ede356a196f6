#pragma once
// Restore: replaces the data root (every business) with a backup folder. The old data is set
// aside beside the data root until the new data is copied whole and moved back on any failure,
// so the data root always holds either the old data or the complete copy. The background
// service is stopped around the swap and the frame is busy throughout, so nothing writes
// records or restarts the web server meanwhile.

#include <windows.h>

class BusinessOptions;

// Asks, lets the user pick the backup folder (starting at startFolder) and restores it. False
// when the user stopped before anything changed. Afterwards the options are reloaded, on the
// primary business when the active business folder is gone.
bool RestoreDataRoot(HWND owner, BusinessOptions& options, const wchar_t* startFolder);

// The messages of the restore.
extern const wchar_t kRestoreFailedText[];   // "There was an error when restoring the data."
extern const wchar_t kRestoreFailedTitle[];  // "Data Restore Unsuccessful"
extern const wchar_t kRestoreDoneTitle[];    // "Data Restore Success"
extern const wchar_t kPickAgainText[];       // "Restore failed. Would you like to pick ..."
extern const wchar_t kPickAgainTitle[];      // "Error Restoring Data"
extern const wchar_t kConfirmRestoreTitle[]; // "Confirm Restore"
