#pragma once
// "-uninstall2": the uninstaller proper, run from its temporary copy. Without "-quiet" the
// wizard asks first; then the program is removed, the user is told, and the copy is scheduled
// for deletion at the next restart, whatever happened.

class LUninstallSteps;
class LUninstallSystem;

extern const wchar_t kUninstallCompletedCaption[]; // "Uninstall Completed"

void UninstallProgram(bool quiet, LUninstallSteps& steps, LUninstallSystem& system);
