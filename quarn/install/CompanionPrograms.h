#pragma once
// The maker's companion programs: found in their install locations or through a ready command
// line in their settings, installed on demand through the component site, then started.
// Results: 0 done, 1 cancelled, 2 failed.

#include "quarn/threads/LJobContext.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>

struct LCompanionProgram {
    const wchar_t* arguments = L"";     // put where the command line has "%s"
    const wchar_t* program = L"";       // folder and exe name (a plain name)
    const wchar_t* settingsValue = L""; // value of the program's Settings key with a command line
    const wchar_t* setupName = L"";
    const wchar_t* displayName = L"";
    bool waitUntilClosed = false;
    bool currentLocationsOnly = false; // not under the maker's former name
};

// Program Files + \Vantor Software\<name>\<name>.exe, then application data + \Vantor
// Software\Program Files\<name>\<name>.exe; unless limited, the same under "Vantor Larkfield
// Sound".
bool FindCompanionProgram(const wchar_t* program, bool currentLocationsOnly, wchar_t* exe,
                          size_t capacity);
// The value of "Software\Vantor Software\<program>\Settings" (machine, then user); unless
// limited, also under "Vantor Larkfield Sound". False when missing or empty.
bool ReadCompanionSetting(const wchar_t* program, const wchar_t* value, bool currentLocationsOnly,
                          wchar_t* out, size_t capacity);

// The command line: the first "%s" of the template replaced by the arguments, "%%" read as
// '%'; nothing else of the template is interpreted.
void ExpandCompanionCommandLine(const wchar_t* pattern, const wchar_t* arguments, wchar_t* out,
                                size_t capacity);

// The command line that opens the file (none: null or empty) with the exe; both quoted.
std::wstring FormatOpenCommand(const std::wstring& exe, const wchar_t* file);

// Creates the process of the command line with the show mode (and creation flags); its handle
// goes to *process when asked (the caller closes it). False when it did not start.
bool StartProgramCommandLine(const wchar_t* commandLine, DWORD flags, WORD showMode,
                             HANDLE* process);

// Asks found() every intervalMs until it answers true: 0 found, 1 cancelled, 2 not within
// boundMs (asked once more when the bound is reached).
int PollUntilInstalled(LJobContext& job, DWORD intervalMs, DWORD boundMs,
                       const std::function<bool()>& found);

// Installs the program when missing, waits until it is in place, then starts it (and, when
// asked, waits until it has closed).
int InstallAndRunCompanion(LJobContext& job, const LCompanionProgram& companion);
// Starts the installed program, else installs it and starts it once it is found.
int StartOrInstallCompanion(LJobContext& job, const LCompanionProgram& companion);

// The two jobs under a progress dialog titled title.
int RunComponentJob(HWND owner, const wchar_t* title, const LCompanionProgram& companion);
int RunCompanionStartJob(HWND owner, const wchar_t* title, const LCompanionProgram& companion);

// The maker's server program "Marrowgate" (setup "mrwgsetup"); true when it ran.
bool InstallCompanionServer(HWND owner);

// How long an installed companion may take to appear after its installer ended.
constexpr DWORD kCompanionAppearWaitMs = 30000;
