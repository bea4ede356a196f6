#pragma once
// Starting the installed program as the user at the console rather than as the installer,
// which may run elevated or under another account.

// Starts file (with parameters, or none when null or empty) in the console session's explorer
// token through CreateProcessWithTokenW; where that is missing or fails, through the shell's
// "open". False when the file does not exist or nothing started.
bool RunAsConsoleUser(const wchar_t* file, const wchar_t* parameters, int showMode);
// The installed exe with the installer's own show mode (SW_SHOWNORMAL unless its start said
// otherwise).
bool StartInstalledProgram();
