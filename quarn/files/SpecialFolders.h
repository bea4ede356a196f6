#pragma once
// The user's special folders and unique temporary file names. Outputs are 260 characters.

// The user's roaming application data.
bool GetAppDataFolder(wchar_t* out);
// Application data, then "Vantor Software", then "Corvane"; both levels created.
bool GetUserDataFolder(wchar_t* out);
// The Start menu's programs folder of all users, and of the user.
bool GetCommonProgramsFolder(wchar_t* out);
bool GetUserProgramsFolder(wchar_t* out);
// A path in the folder named "<process id>-<thread id>-<n>.tmp" of which no file exists yet;
// n is a process-wide counter advanced on each try. Answers out.
wchar_t* MakeUniqueFileName(const wchar_t* folder, wchar_t* out);
// MakeUniqueFileName in the user's temporary folder.
wchar_t* MakeTempFilePath(wchar_t* out);
