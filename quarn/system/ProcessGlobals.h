#pragma once
// Process-wide state set up by the executable's entry: the instance handle, the argument list
// and the service-mode flag.

#include <windows.h>

// The executable's instance handle, kept by the entry.
extern HINSTANCE g_instance;

// The command line split by the shell's splitter: element 0 is the program path; the slot
// after the last element is null. ShiftArguments changes both in place.
extern wchar_t** g_arguments;
extern int g_argumentCount;

// Replaces the argument list with the split command line; false when it cannot be split.
bool SplitProcessCommandLine(const wchar_t* commandLine);
// Element i, or "" when the list is shorter.
const wchar_t* ArgumentAt(int i);
// Removes element 1: the later ones move down, the old last slot becomes null.
void ShiftArguments();

// True once the process runs as the background service (no desktop is present). Set just
// before the service dispatcher starts; it never goes back.
bool IsServiceMode();
void SetServiceMode();
