#pragma once
// The setup file kept in the install folder for a repair, and the machine's record of it and of
// the one it replaced, for a rollback (Software\\Installer and Software\\PreviousInstaller).

// The copy's name in the install folder: "corvanesetup_v3.01.exe".
extern const wchar_t kSetupCopyName[];

// Copies the setup file into the install folder (unless it is that copy) and records it:
// Installer becomes the copy; a different earlier Installer becomes PreviousInstaller, unless
// the recorded PreviousInstaller is of this version already, which is then dropped. A rerun
// of the same setup changes nothing. False when the copy failed.
bool KeepSetupFile(const wchar_t* setupPath, const wchar_t* installFolder);
