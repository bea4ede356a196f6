#pragma once
// The removal steps of the uninstaller, in order: refuse while the installed program is in use,
// remove the service, the run-at-logon values, the data folders when the user agrees, the shell
// integration, the shortcuts, the program folders, the scheduled tasks, the settings keys and
// the Add/Remove Programs entry. Single deletions that fail are ignored.

class LUninstallSteps;
class LUninstallSystem;

extern const wchar_t kUninstallSoftwareCaption[]; // "Uninstall Software"
extern const wchar_t kConfirmDeleteDataCaption[]; // "Confirm Delete Data Folders"

// False when the removal was refused (the program is in use, or the service of an
// administrator's install cannot be removed); nothing is removed then.
bool RemoveProgram(LUninstallSteps& steps, LUninstallSystem& system);
