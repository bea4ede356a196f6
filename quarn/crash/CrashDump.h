#pragma once
// The minidump of a crashed process: "Corvane.dmp" in the user's application-data folder,
// written through dbghelp.dll's MiniDumpWriteDump (loaded only when needed).

#include <windows.h>

// Nothing happens when the library, its function or the file is not there.
bool WriteCrashDump(EXCEPTION_POINTERS* exception);
// Where the dump goes instead of application data (tests); null restores it.
void SetCrashDumpFolder(const wchar_t* folder);
// The dump's path into out (260).
bool GetCrashDumpPath(wchar_t* out);
