#pragma once
// Install-on-demand: a component's signed installer is downloaded from the maker's component
// site (the notification host first, then the main host) into a fresh temporary folder and run
// silently with "-LQUIET -instby <code>Corvane", elevated through a second copy of this program
// ("-installcomponent") when asked. Results: 0 done, 1 cancelled, 2 failed.

#include "quarn/threads/LJobContext.h"

#include <windows.h>

#include <cstddef>

class LString;

// The codes that tell an installer who started it (each followed by "Corvane").
enum LInstallSource {
    kInstallByRelatedPrograms = 0, // "rp"
    kInstallBySuite = 1,           // "su"
    kInstallByComponent = 2,       // "co"
    kInstallByFileTypeFinder = 3,  // "ie"
    kInstallByNoticeBar = 8,       // "pn"
};
// "rp", "su", "co", "ie", "re" (4), "fi" (5), "ad" (7), "pn"; "dl" for any other value.
const wchar_t* InstallSourceCode(int source);

// Letters, digits, '-' and '_' only, 1 to 64 of them: the only setup, program and component
// names the program puts into a URL, a path or a registry key.
bool IsPlainName(const wchar_t* name);

// The page offered when an automatic install failed: the main host's "/components/<setup>.exe".
void ComponentPageUrl(const wchar_t* setupName, wchar_t* out, size_t capacity);
// Opens that page in the browser.
void OpenComponentPage(const wchar_t* setupName);

// Whether components install through the elevated copy: Settings\InstalledByAdmin.
bool ComponentsInstallElevated();

// Status lines, the download (none when there is no connectivity), the signer check and the
// start; the file and its folder are deleted afterwards.
int DownloadAndRunComponent(const wchar_t* displayName, LJobContext& job, const wchar_t* setupName,
                            bool elevate, const wchar_t* sourceCode);

// The "-installcomponent" mode and the unelevated start: starts the signed installer with
// "-LQUIET -instby <code>Corvane" and LQUIET=1 in the environment, and waits, at most
// kComponentInstallerWaitMs, until it has ended. With an event id, the event
// "Global\VantorSharedEvent<id>" is set once it ended. 1 when the user refused the start.
int RunComponentInstaller(LJobContext& job, const wchar_t* path, DWORD eventId,
                          const wchar_t* sourceCode);
constexpr DWORD kComponentInstallerWaitMs = 15 * 60 * 1000;

// "Global\VantorSharedEvent<process id>".
void FormatSharedEventName(wchar_t* out, size_t capacity, DWORD processId);

// A new folder "Corvane-<thread id>-<n>" in the temporary folder, the first n from 1 that does
// not exist yet. In the service it lies in the system's temporary folder and only the system
// and administrators may write to it. False when it could not be made.
bool MakeComponentDownloadFolder(LString& folder);

// Whether the machine is online; replaceable so that tests decide.
using LConnectivityTest = bool (*)();
void SetComponentConnectivityTest(LConnectivityTest test); // null restores IsInternetConnected

// Starts this program elevated with the parameters; replaceable so that tests start a helper.
// Answers the started copy's process handle (the caller closes it), null when it did not start.
using LElevatedCopyStarter = HANDLE (*)(const wchar_t* parameters);
void SetElevatedCopyStarter(LElevatedCopyStarter starter); // null restores the "runas" start
