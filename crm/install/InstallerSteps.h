#pragma once
// The installer's steps that the uninstaller shares: where the program is installed, the
// shortcuts and their deleting twins, and the Add/Remove Programs entry.

#include <windows.h>

#include <cstddef>

// The install folder, chosen once per process (later calls copy the first answer):
// "<Program Files>\Vantor Software\Corvane" when this user may write there, else the per-user
// "<application data>\Vantor Software\Program Files\Corvane". False (with "Install Error"
// reported) when an administrator installed the program machine-wide and this user cannot
// write there. Records Settings\InstalledByAdmin and Settings\UserSpecific; the folder
// creation goes through InstallFolderSystem() (InstallFolderSystem.h).
bool ChooseInstallFolder(wchar_t* path, size_t capacity);
// Forgets the kept choice, so the next call chooses again (tests, a second install).
void ForgetInstallFolderChoice();
// "<install folder>\corvane.exe" of the kept choice (ChooseInstallFolder first); false when
// no folder could be chosen or the path does not fit.
bool GetInstalledExePath(wchar_t* path, size_t capacity);

// The program's own name on its shortcuts and its Start-menu folder.
extern const wchar_t kProgramShortcutName[]; // "Corvane Customer Database.lnk"
extern const wchar_t kProgramMenuFolderName[]; // "Corvane Customer Database"

// Shortcuts. COM must be initialised on the calling thread. Each create answers whether the
// link was written; each delete ignores links that are missing.
// The program's link: target exe, description "Launch Corvane Customer Database".
bool CreateProgramShortcut(const wchar_t* link, const wchar_t* exe);
// The suite launcher's link: exe with "-suite", the suite icon, its own description.
bool CreateSuiteShortcut(const wchar_t* link, const wchar_t* exe);
// The link exists and its target is exe (in any case).
bool ShortcutPointsTo(const wchar_t* link, const wchar_t* exe);
// "Corvane Customer Database.lnk" in the all-users Start-menu programs folder, else the user's.
bool CreateStartMenuShortcut(const wchar_t* exe);
// The same link on the all-users desktop, else on the user's.
bool CreateDesktopShortcut(const wchar_t* exe);
// "Vantor Suite.lnk" on the all-users desktop (else the user's), unless "Vantor Software.lnk"
// or "Vantor Suite.lnk" is already there. True also when one was already there.
bool CreateSuiteDesktopShortcut(const wchar_t* exe);
// The suite links on both desktops that point to exe.
void DeleteSuiteDesktopShortcuts(const wchar_t* exe);
// "Corvane Customer Database.lnk" on both desktops.
void DeleteDesktopShortcuts();
// The Start-menu folder "Corvane Customer Database" with its contents and the link
// "Corvane Customer Database.lnk", in the all-users and the user's programs folders.
void DeleteStartMenuShortcuts();

// The Add/Remove Programs entry "Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvane":
// written under HKEY_LOCAL_MACHINE, and under HKEY_CURRENT_USER when the machine's
// "UninstallString" does not read back as the command (no administrator rights). False when
// neither hive holds it afterwards.
bool WriteUninstallEntry(const wchar_t* exe, const wchar_t* uninstallCommand);
// Deletes the entry from both hives.
void DeleteUninstallEntry();
