#pragma once
// "-uninstall": the running executable cannot delete itself, so it copies itself to
// "%TEMP%\vantoruninst\uninst.exe" and starts that copy with "-uninstall2" ("-quiet" passed on).

// The copy's folder and file (260 characters each).
bool GetUninstallerCopyPaths(wchar_t* folder, wchar_t* exe);
// Empties the folder (clearing read-only attributes), copies this executable there and starts
// it; "runas" on Windows Vista and later when the program's folder is not writable for this
// user (falling back to "open"). False when the copy could not be made or started.
bool RunUninstallerCopy(bool quiet);
