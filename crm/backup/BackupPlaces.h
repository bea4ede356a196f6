#pragma once
// Where backups go and where a restore may come from: never a folder that the copy would read
// its own output from, or empty the folder it reads.

#include <windows.h>

#include <cstddef>

// path is folder or lies below it (full paths, any case, trailing separators ignored).
bool IsSameOrInsideFolder(const wchar_t* path, const wchar_t* folder);

// Creates the dated backup folder "Corvane-Backup-YYYY-MM-DD" in target, or, when a backup of
// that day is there already, "Corvane-Backup-YYYY-MM-DD (2)", "(3)", ..., so each backup is
// whole on its own. Its path goes into out (capacity). False when none could be made.
bool CreateDatedBackupFolder(const wchar_t* target, const SYSTEMTIME& date, wchar_t* out,
                             size_t capacity);
